#include "ground/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

std::string notRegular(const fs::path& file, mode_t mode) {
  return file.string() + " is " + kindOf(mode) + ", not a regular file: it is not written";
}

std::string failure(const char* what, const fs::path& file, int error) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(error);
}

}  // namespace

std::string OutputPathProblem(const fs::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? std::string() : failure("cannot look at", file, errno);
  return S_ISREG(st.st_mode) ? std::string() : notRegular(file, st.st_mode);
}

int OpenOutputFile(const fs::path& file, OutputMode mode, std::string& error) {
  // Looked at first so that nothing else is even opened (opening some devices acts);
  // the descriptor is looked at again, so a swap between the two is caught too.
  error = OutputPathProblem(file);
  if (!error.empty()) return -1;
  const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (mode == OutputMode::Append ? O_APPEND : 0);
  const int fd = ::open(file.c_str(), flags, 0644);
  if (fd < 0) {
    error = errno == ELOOP ? notRegular(file, S_IFLNK) : failure("cannot open", file, errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = notRegular(file, st.st_mode);
    ::close(fd);
    return -1;
  }
  if (mode == OutputMode::Replace && ::ftruncate(fd, 0) != 0) {
    error = failure("cannot empty", file, errno);
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool WriteOutputFile(const fs::path& file, std::string_view bytes, std::string& error) {
  const int fd = OpenOutputFile(file, OutputMode::Replace, error);
  if (fd < 0) return false;
  const bool written = WriteAllTo(fd, bytes);
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  error = failure(written ? "cannot close" : "cannot write", file, written ? errno : writeErrno);
  return false;
}
