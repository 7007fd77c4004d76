/*
 * Locks a file in the data folder without waiting, and ties the lock to the descriptor the object
 * owns.
 */
#include "app/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::optional<InstanceLock> InstanceLock::Take(const std::filesystem::path& dataDir, std::string& error) {
  const auto file = dataDir / "mergewall.lock";
  // O_CLOEXEC keeps a program started from the game from inheriting the descriptor and holding the
  // lock after the game ends.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int why = errno;
    ::close(fd);
    error = why == EWOULDBLOCK ? "another mergewall is already running on the data folder " + dataDir.string() +
                                     "; two at once would overwrite each other's saves, so this one stops"
                               : "cannot lock " + file.string() + ": " + std::strerror(why);
    return std::nullopt;
  }
  return InstanceLock(fd);
}

InstanceLock::~InstanceLock() {
  // A moved-from object holds -1 and closes nothing.
  if (_fd >= 0) ::close(_fd);
}
