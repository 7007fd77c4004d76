/*
 * Reads whole files and replaces them by way of a temporary file. A write goes through folder
 * creation, writing, syncing, closing and renaming in that order; a failure in any of these
 * returns error text and leaves the target as it was. Syncing the folder comes last and cannot
 * fail the call.
 */
#include "save/file_io.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string describe(const char* what, const fs::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto n = ::write(fd, bytes.data(), bytes.size());
    // A signal can interrupt the write before any byte is taken, so it is tried again; a partial
    // write drops what was taken and loops for the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced only weakens that.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const fs::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!in || ec) {
    error = "cannot open " + file.string();
    return std::nullopt;
  }
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // A file that shrank meanwhile yields what was there; one that grew, its first `size` bytes.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  fs::path temp = file;
  // Staying in the target's folder keeps both names on one filesystem, which rename() needs to
  // replace a file in one step.
  temp += ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = describe("cannot create", temp);
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on a
  // file with missing contents.
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // close() may change errno, so the write's own error is put aside for the message.
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    if (!written) errno = writeErrno;
    error = describe(written ? "cannot close" : "cannot write", temp);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = describe("cannot replace", file);
    ::unlink(temp.c_str());
    return false;
  }
  // A bare file name has an empty parent path, which means the current folder.
  syncFolder(folder.empty() ? fs::path(".") : folder);
#ifdef __EMSCRIPTEN__
  // In a browser the file lives in memory until the page copies it to its storage.
  EM_ASM({ if (Module.mwPersist) Module.mwPersist(); });
#endif
  return true;
}
