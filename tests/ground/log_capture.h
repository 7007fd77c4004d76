#pragma once
#include <string>
#include <vector>

#include "ground/logger.h"

// Collects log lines for the life of a test and switches logging back off after.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Logger::SetSink([this](Logger::Level, std::string_view text) { lines.emplace_back(text); });
    Logger::isOn(true);
  }
  ~LogCapture() {
    Logger::isOn(false);
    Logger::SetSink({});
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};
