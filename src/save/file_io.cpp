#include "save/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "ground/output_file.h"

namespace fs = std::filesystem;

namespace {

std::string describe(const char* what, const fs::path& path, int error = errno) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// Closes the descriptor when the read is over, whichever way it ends.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

FileRead failed(ReadOutcome outcome, std::string error) { return {outcome, {}, std::move(error)}; }

// Reads to the end, or to one byte past `limit` so a file that grew is seen to be too big.
FileRead readAll(int fd, const fs::path& file, std::size_t limit, std::size_t hint) {
  FileRead r{ReadOutcome::Read, {}, {}};
  r.bytes.resize(std::min(hint, limit) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == r.bytes.size()) {
      if (got > limit) return failed(ReadOutcome::TooBig, file.string() + " grew past " + std::to_string(limit) + " bytes");
      r.bytes.resize(std::min(got * 2, limit + 1));
    }
    const auto n = ::read(fd, r.bytes.data() + got, r.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return failed(ReadOutcome::Unreadable, describe("cannot read", file));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > limit) return failed(ReadOutcome::TooBig, file.string() + " grew past " + std::to_string(limit) + " bytes");
  r.bytes.resize(got);
  return r;
}

// Makes the rename itself durable; a folder that cannot be synced only weakens that.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

int createExclusive(const fs::path& temp) {
  return ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

// Something is already where the temporary file goes. A file or a link (a crash's
// leftover, or a trap) is removed: unlinking a link never touches its target. Anything
// else, such as a folder, is renamed aside so nothing in it is lost.
bool clearStaleTemp(const fs::path& temp, std::string& error) {
  struct stat st {};
  if (::lstat(temp.c_str(), &st) != 0) return errno == ENOENT;
  const bool removable = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
  if (removable && ::unlink(temp.c_str()) == 0) return true;
  if (!removable) {
    fs::path aside = temp;
    aside += ".stale";
    aside = FreeSideName(aside, 5);
    // Every side name taken: only a regular file there is replaced.
    if (const std::string problem = OutputPathProblem(aside); !problem.empty()) {
      error = "cannot move the stale " + temp.string() + " aside: " + problem;
      return false;
    }
    if (::rename(temp.c_str(), aside.c_str()) == 0) return true;
  }
  error = describe("cannot move the stale", temp);
  return false;
}

}  // namespace

FileRead ReadRegularFile(const fs::path& file, std::size_t limit, bool followLinks) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
  const Fd in{::open(file.c_str(), flags)};
  if (in.fd < 0 && errno == ENOENT) return failed(ReadOutcome::Missing, {});
  if (in.fd < 0 && errno == ELOOP && !followLinks)
    return failed(ReadOutcome::Unreadable, "cannot open " + file.string() + ": it is a symbolic link");
  if (in.fd < 0) return failed(ReadOutcome::Unreadable, describe("cannot open", file));
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return failed(ReadOutcome::Unreadable, describe("cannot stat", file));
  if (!S_ISREG(st.st_mode)) return failed(ReadOutcome::Unreadable, file.string() + " is not a regular file");
  const auto size = static_cast<std::uintmax_t>(st.st_size);
  if (size > limit)
    return failed(ReadOutcome::TooBig, file.string() + " holds " + std::to_string(size) + " bytes, over " +
                                           std::to_string(limit));
  return readAll(in.fd, file, limit, static_cast<std::size_t>(size));
}

std::optional<std::string> ReadFileBytes(const fs::path& file, std::string& error) {
  FileRead r = ReadRegularFile(file, kRecordBytesMax, /*followLinks=*/true);
  if (r.outcome == ReadOutcome::Read) return std::move(r.bytes);
  error = r.outcome == ReadOutcome::Missing ? "cannot open " + file.string() + ": " + std::strerror(ENOENT) : r.error;
  return std::nullopt;
}

fs::path FreeSideName(const fs::path& base, int count, const NameTaken& taken) {
  fs::path name = base;
  for (int i = 0; i < count; ++i) {
    name = base;
    if (i > 0) name += "." + std::to_string(i);
    if (!taken(name)) return name;
  }
  return name;
}

bool PathTaken(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string& error) {
  // The rename below would replace whatever is at the name: a link, a pipe or a device
  // (/dev/full) is left as it is, and nothing is written.
  error = OutputPathProblem(file);
  if (!error.empty()) return false;
  const fs::path folder = file.parent_path();
  std::error_code ec;
  if (!folder.empty()) fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder.string() + ": " + ec.message();
    return false;
  }
  fs::path temp = file;
  temp += ".tmp";
  int fd = createExclusive(temp);
  if (fd < 0 && errno == EEXIST) {
    if (!clearStaleTemp(temp, error)) return false;
    fd = createExclusive(temp);
  }
  if (fd < 0) {
    error = describe("cannot create", temp);
    return false;
  }
  const bool written = WriteAllTo(fd, bytes) && ::fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = describe(written ? "cannot close" : "cannot write", temp, written ? errno : writeErrno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = describe("cannot replace", file);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folder.empty() ? fs::path(".") : folder);
  return true;
}
