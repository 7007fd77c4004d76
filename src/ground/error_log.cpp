#include "ground/error_log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>
#include <mutex>

#include "ground/log_file_sink.h"

namespace {

// Every line on stderr, flushed at once: a program's stdout is its own output.
class ConsoleSink final : public spdlog::sinks::base_sink<std::mutex> {
 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
  }
  void flush_() override { std::fflush(stderr); }
};

}  // namespace

bool KeepErrorLog(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
  std::vector<spdlog::sink_ptr> sinks{std::make_shared<ConsoleSink>()};
  auto saved = MakeLogFileSink(file, maxBytes, error);
  const bool ok = saved != nullptr;
  if (saved) {
    saved->set_level(spdlog::level::err);
    sinks.push_back(std::move(saved));
  }
  auto logger = std::make_shared<spdlog::logger>("", sinks.begin(), sinks.end());
  logger->flush_on(spdlog::level::err);
  spdlog::set_default_logger(std::move(logger));
  return ok;
}
