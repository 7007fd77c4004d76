#pragma once
#include <filesystem>
#include <optional>
#include <string>

// One running game per data folder: two would each save over the other's record and
// lose coins. A record lock on a file in the folder, held while the object lives and
// dropped by the system when the process dies, so a crash never leaves the folder locked.
// The lock belongs to this process alone: a child forked by a library (and perhaps never
// ending) does not hold it, and its file is not inherited across exec.
class InstanceLock {
 public:
  // None with `error` set when another process (or this one) holds the folder or the
  // lock file cannot be made.
  static std::optional<InstanceLock> Take(const std::filesystem::path& dataDir, std::string& error);
  ~InstanceLock();
  InstanceLock(InstanceLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  InstanceLock& operator=(InstanceLock&&) = delete;

 private:
  explicit InstanceLock(int fd) : _fd(fd) {}
  int _fd;
};
