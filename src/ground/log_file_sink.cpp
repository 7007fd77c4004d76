#include "ground/log_file_sink.h"

#include <spdlog/sinks/base_sink.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "ground/output_file.h"

namespace fs = std::filesystem;

namespace {

class LogFileSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  LogFileSink(fs::path file, std::size_t maxBytes, int fd, std::size_t size)
      : _file(std::move(file)), _maxBytes(maxBytes), _fd(fd), _size(size) {}
  ~LogFileSink() override {
    if (_fd >= 0) ::close(_fd);
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (_fd < 0) return;
    spdlog::memory_buf_t line;
    formatter_->format(msg, line);
    if (_size > 0 && _size + line.size() > _maxBytes && !rotate()) return;
    if (!WriteAllTo(_fd, std::string_view(line.data(), line.size()))) {
      stop("cannot write " + _file.string() + ": " + std::strerror(errno));
      return;
    }
    _size += line.size();
  }
  void flush_() override {}

 private:
  // The older file is replaced only when it is a regular file (or missing): a link or a
  // folder at its name stops the log file rather than being written over.
  bool rotate() {
    ::close(_fd);
    _fd = -1;
    const fs::path older = RotatedLogName(_file);
    if (const std::string problem = OutputPathProblem(older); !problem.empty()) return stop(problem);
    if (::rename(_file.c_str(), older.c_str()) != 0)
      return stop("cannot rename " + _file.string() + ": " + std::strerror(errno));
    std::string error;
    _fd = OpenOutputFile(_file, OutputMode::Append, error);
    if (_fd < 0) return stop(error);
    _size = 0;
    return true;
  }

  // Said once; the console lines go on.
  bool stop(const std::string& why) {
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
    std::fprintf(stderr, "mergewall: the log file is no longer kept (%s); errors go to standard error only\n",
                 why.c_str());
    return false;
  }

  const fs::path _file;
  const std::size_t _maxBytes;
  int _fd;
  std::size_t _size;
};

}  // namespace

fs::path RotatedLogName(const fs::path& file) {
  fs::path older = file;
  older += ".1";
  return older;
}

std::shared_ptr<spdlog::sinks::sink> MakeLogFileSink(const fs::path& file, std::size_t maxBytes, std::string& error) {
  const int fd = OpenOutputFile(file, OutputMode::Append, error);
  if (fd < 0) return nullptr;
  struct stat st {};
  const std::size_t size = ::fstat(fd, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  return std::make_shared<LogFileSink>(file, maxBytes, fd, size);
}
