#include "desktop/start_checks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::optional<std::string> ReadSmallFile(const fs::path& file, std::size_t limit, std::string& error) {
  // O_NONBLOCK: opening a pipe that nobody writes to must not wait for a writer.
  Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) {
    error = "cannot read " + quoted(file) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = quoted(file) + " is not a regular file" + (S_ISDIR(st.st_mode) ? " (a folder)" : "");
    return std::nullopt;
  }
  if (std::size_t(st.st_size) > limit) {
    error = quoted(file) + " is larger than " + std::to_string(limit) + " bytes";
    return std::nullopt;
  }
  std::string bytes;
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      error = "cannot read " + quoted(file) + ": " + std::strerror(errno);
      return std::nullopt;
    }
    bytes.append(buf, std::size_t(n));
    // A file that grows while read is held to the same bound.
    if (bytes.size() > limit) {
      error = quoted(file) + " is larger than " + std::to_string(limit) + " bytes";
      return std::nullopt;
    }
  }
  return bytes;
}

bool CheckDataFolder(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
    error = quoted(dir) + " is a file, not a folder";
    return false;
  }
  if (!fs::is_directory(dir, ec) && !fs::create_directories(dir, ec)) {
    error = "cannot create " + quoted(dir) + ": " + (ec ? ec.message() : "unknown reason");
    return false;
  }
  // A new file of our own, removed again: the only honest test that saves will work.
  std::string probe = (dir / ".write-test-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) {
    error = "cannot write in " + quoted(dir) + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool CheckResourceFolder(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  error = fs::exists(dir, ec) ? quoted(dir) + " is not a folder" : quoted(dir) + " does not exist";
  return false;
}

std::string NoDisplayProblem(const std::string& inUse, const std::string& asked) {
  if (inUse != "offscreen" && inUse != "dummy") return {};
  if (!asked.empty() && asked.find(inUse) != std::string::npos) return {};
  return "there is no display to open a window on (SDL fell back to its \"" + inUse +
         "\" driver); set DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one";
}

std::optional<bool> ParseSwitch(const std::string& text) {
  std::string t;
  for (unsigned char c : text) t += char(std::tolower(c));
  if (t == "1" || t == "yes" || t == "true" || t == "on") return true;
  if (t == "0" || t == "no" || t == "false" || t == "off" || t.empty()) return false;
  return std::nullopt;
}
