#include "ground/logger.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

// A program's standard output is its own (JSON, tables): spdlog's default logger writes
// to stdout, so every program starts with one on stderr instead. Set before main, so a
// logger installed later (the error log) is never replaced.
[[maybe_unused]] const bool kStderrDefault = [] {
  spdlog::set_default_logger(spdlog::stderr_color_mt("mergewall"));
  spdlog::default_logger()->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  return true;
}();

Logger::Sink& sink() {
  static Logger::Sink s;
  return s;
}

}  // namespace

void Logger::SetSink(Sink s) { sink() = std::move(s); }

void Logger::write(Level level, std::string_view text) {
  if (_on) emit(level, text);
}

void Logger::emit(Level level, std::string_view text) {
  if (sink()) {
    sink()(level, text);
    return;
  }
  if (level == Level::Error)
    spdlog::error("{}", text);
  else
    spdlog::info("{}", text);
}
