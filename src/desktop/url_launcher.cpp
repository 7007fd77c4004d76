#include "desktop/url_launcher.h"

#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "ground/logger.h"
#include "ground/output_file.h"

extern char** environ;

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// The address log's descriptor, closed with the last copy of its launcher.
struct OwnedFd {
  explicit OwnedFd(int f) : fd(f) {}
  OwnedFd(const OwnedFd&) = delete;
  OwnedFd& operator=(const OwnedFd&) = delete;
  ~OwnedFd() { ::close(fd); }
  const int fd;
};

// Our finished launchers are reaped without blocking, so none stays a zombie for long.
[[maybe_unused]] void reap(std::vector<pid_t>& children) {
  std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool IsWebAddress(std::string_view url) {
  constexpr size_t kMaxLength = 2048;
  if (url.empty() || url.size() > kMaxLength) return false;
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  size_t rest = 0;
  if (startsWithNoCase(url, "https://"))
    rest = 8;
  else if (startsWithNoCase(url, "http://"))
    rest = 7;
  else
    return false;
  const size_t hostEnd = url.find_first_of("/?#", rest);
  const std::string_view host = url.substr(rest, hostEnd == std::string_view::npos ? url.npos : hostEnd - rest);
  return !host.empty() && host.front() != '@' && host.front() != ':';
}

bool CheckedUrlOpener::Open(const std::string& url) {
  if (!IsWebAddress(url)) {
    Logger::LogErrorFormat("UrlOpener: refused \"{0}\": only http and https addresses are opened", url);
    return false;
  }
  return _launch && _launch(url);
}

#ifdef __EMSCRIPTEN__
// A page cannot start programs: the address opens in a new tab, which the browser's own
// pop-up rules allow during the touch that asked for it.
CheckedUrlOpener::Launch XdgOpenLauncher() {
  return [](const std::string& url) {
    // With 'noopener' the call answers null even when the tab opened: only a throw fails.
    const int ok = EM_ASM_INT(
        {
          try { window.open(UTF8ToString($0), '_blank', 'noopener'); return 1; } catch (e) { return 0; }
        },
        url.c_str());
    if (!ok) Logger::LogError("UrlOpener: the browser refused to open a tab");
    return ok != 0;
  };
}
#else
CheckedUrlOpener::Launch XdgOpenLauncher() {
  auto children = std::make_shared<std::vector<pid_t>>();
  return [children](const std::string& url) {
    reap(*children);
    std::string program = "xdg-open";
    std::string arg = url;
    std::vector<char*> argv{program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    const int err = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
      Logger::LogErrorFormat("UrlOpener: cannot start xdg-open (error {0})", err);
      return false;
    }
    children->push_back(pid);
    return true;
  };
}
#endif

CheckedUrlOpener::Launch UrlLogLauncher(const std::string& file, std::string& error,
                                        std::function<void(const std::string&)> failed) {
  const int fd = OpenOutputFile(file, OutputMode::Replace, error);
  if (fd < 0) return nullptr;
  // Written a line at a time without a buffer: a run killed later still leaves its log.
  const auto out = std::make_shared<OwnedFd>(fd);
  return [out, file, failed = std::move(failed)](const std::string& url) {
    if (WriteAllTo(out->fd, url + "\n")) return true;
    const std::string why = "cannot write " + file + ": " + std::strerror(errno);
    Logger::LogErrorFormat("UrlOpener: {0}", why);
    if (failed) failed(why);
    return false;
  };
}
