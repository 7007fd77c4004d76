/*
 * Routes lines to the installed sink, or to spdlog without one; write obeys the switch, emit
 * ignores it.
 */
#include "ground/logger.h"

#include <spdlog/spdlog.h>

namespace {

Logger::Sink& sink() {
  // Built on first use, so even logging during static initialisation finds it ready.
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
