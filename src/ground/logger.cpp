#include "ground/logger.h"

#ifdef __EMSCRIPTEN__
#include <chrono>
#include <cstdio>
#include <ctime>
#else
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#endif

namespace {

Logger::Sink& sink() {
  static Logger::Sink s;
  return s;
}

#ifdef __EMSCRIPTEN__
// The page's console is the only place lines go, one write each, shaped as spdlog's
// ("[2027-01-02 06:52:13.123] [error] text"), without bringing spdlog's formatter into
// the download.
void console(Logger::Level level, std::string_view text) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t secs = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&secs, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(stderr, "[%s.%03d] [%s] %.*s\n", stamp, int(ms), level == Logger::Level::Error ? "error" : "info",
               int(text.size()), text.data());
}
#else
// A program's standard output is its own (JSON, tables): spdlog's default logger writes
// to stdout, so every program starts with one on stderr instead. Set before main, so a
// logger installed later (the error log) is never replaced.
[[maybe_unused]] const bool kStderrDefault = [] {
  spdlog::set_default_logger(spdlog::stderr_color_mt("mergewall"));
  spdlog::default_logger()->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  return true;
}();
#endif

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
#ifdef __EMSCRIPTEN__
  console(level, text);
#else
  if (level == Level::Error)
    spdlog::error("{}", text);
  else
    spdlog::info("{}", text);
#endif
}
