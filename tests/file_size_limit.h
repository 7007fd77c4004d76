#pragma once
// A disk that fills after `bytes`, for the scope: the process's file size limit, with the
// signal a write past it raises ignored, so the write fails (EFBIG) as on a full disk
// instead of ending the test. Node's C library keeps no such limit.
#include <sys/resource.h>

#include <csignal>

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    rlimit lowered = _saved;
    lowered.rlim_cur = bytes;
    _ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_saved);
    std::signal(SIGXFSZ, _handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool ok() const { return _ok; }

 private:
  void (*_handler)(int);
  rlimit _saved{};
  bool _ok = false;
};
