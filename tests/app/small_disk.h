#pragma once
// A small disk for a test to fill: a tmpfs of 64 KiB mounted at a folder for the scope
// (root only; error() says why it could not be mounted).
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

// Keeps a small tmpfs mounted at a folder for the scope.
class SmallDisk {
 public:
  explicit SmallDisk(const std::filesystem::path& at) : _at(at) {
    std::filesystem::create_directories(at);
    _error = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0 ? "" : std::strerror(errno);
  }
  ~SmallDisk() {
    if (_error.empty()) ::umount2(_at.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  const std::string& error() const { return _error; }
  // Takes every byte left.
  void Fill() const {
    std::ofstream filler(_at / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
  }
  void Free() const { std::filesystem::remove(_at / "filler"); }

 private:
  std::filesystem::path _at;
  std::string _error;
};

