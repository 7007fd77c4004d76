#include "desktop/instance_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "ground/output_file.h"

namespace {

// Record locks (F_SETLK) are owned by the process, so a forked child never holds them,
// unlike flock or open-file-description locks, which a child that never execs keeps
// alive. The price is that they do not exclude within one process, and closing any
// descriptor of the file drops them: this process's held files are noted here, and a
// second lock on one of them is refused before the file is opened again.
struct Held {
  std::mutex mutex;
  std::set<std::pair<dev_t, ino_t>> files;
};

Held& held() {
  static Held h;
  return h;
}

std::string busy(const std::filesystem::path& dataDir) {
  return "another mergewall is already running on the data folder " + dataDir.string() +
         "; two at once would overwrite each other's saves, so this one stops";
}

bool lockWhole(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_SETLK, &whole) == 0;
}

std::pair<dev_t, ino_t> identity(const struct stat& st) { return {st.st_dev, st.st_ino}; }

}  // namespace

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path& dataDir, std::string& error) {
  const auto file = dataDir / "mergewall.lock";
  auto& h = held();
  const std::lock_guard guard(h.mutex);
  struct stat st {};
  if (::lstat(file.c_str(), &st) == 0 && h.files.count(identity(st))) {
    error = busy(dataDir);
    return std::nullopt;
  }
  // Never through a link: a dangling one would make its target somewhere else.
  std::string why;
  const int fd = OpenOutputFile(file, OutputMode::Append, why);
  if (fd < 0) {
    error = "cannot make the lock file: " + why;
    return std::nullopt;
  }
  if (!lockWhole(fd) || ::fstat(fd, &st) != 0) {
    const int why = errno;
    ::close(fd);
    error = why == EACCES || why == EAGAIN ? busy(dataDir) : "cannot lock " + file.string() + ": " + std::strerror(why);
    return std::nullopt;
  }
  h.files.insert(identity(st));
  return InstanceLock(fd);
}

InstanceLock::~InstanceLock() {
  if (_fd < 0) return;
  auto& h = held();
  const std::lock_guard guard(h.mutex);
  struct stat st {};
  if (::fstat(_fd, &st) == 0) h.files.erase(identity(st));
  ::close(_fd);
}
