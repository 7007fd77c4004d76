#pragma once
// Running a child command from a test and reading what it left: no image or maths
// libraries, so any test target that starts binaries may use it.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace e2e {

inline bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// A fresh folder of the test's own under the temporary directory, one per process: the
// same test may run at once from another build (a game holds its data folder locked).
inline std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw_e2e_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Run {
  int exitCode = -1;  // -1: did not exit normally
  std::string log;    // stdout and stderr
};

// The binary with `args` under Xvfb, in the children's environment (leak checks on in a
// sanitizer build), optionally with a window manager. Where the run got to is written to
// $MW_E2E_STATUS when a test sets it: "xvfb" before xvfb-run, "started" once the display
// is up and the binary starts, "exit N" when it ends. That tells a display that never
// came up (worth another try) from a binary that failed (the result).
inline std::string UnderXvfb(const std::string& binaryAndArgs, const std::string& env = "", bool windowManager = false,
                             const std::string& screen = "1280x1024x24") {
  std::string inner = binaryAndArgs;
  if (windowManager) {
    const auto wrapper = std::filesystem::temp_directory_path() / ("mw_e2e_with_wm_" + std::to_string(::getpid()) + ".sh");
    std::ofstream(wrapper) << "#!/bin/sh\nopenbox >/dev/null 2>&1 &\nsleep 0.5\nexec \"$@\"\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    inner = "'" + wrapper.string() + "' " + binaryAndArgs;
  }
  const std::string note = "[ -z \"$MW_E2E_STATUS\" ] || echo";
  return "{ " + note + " xvfb >\"$MW_E2E_STATUS\"; " + env + " " + MERGEWALL_CHILD_ENV +
         " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "' sh -c '" + note +
         " started >\"$MW_E2E_STATUS\"; \"$@\"; rc=$?; " + note + " \"exit $rc\" >\"$MW_E2E_STATUS\"; exit $rc' child " +
         inner + "; }";
}

namespace detail {

// Where one run of a command notes how far it got; unique within this process.
inline std::filesystem::path StatusFile() {
  static std::atomic<int> next{0};
  return std::filesystem::temp_directory_path() /
         ("mw_e2e_status_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
}

// A copy of `dir` taken before a run, put back before a retry so the retry starts from
// the same files; removed when done.
class FolderKeeper {
 public:
  explicit FolderKeeper(std::filesystem::path dir) : _dir(std::move(dir)) {
    if (_dir.empty() || !std::filesystem::is_directory(_dir)) return;
    _copy = _dir.string() + ".before_run";
    std::error_code ec;
    std::filesystem::remove_all(_copy, ec);
    std::filesystem::copy(_dir, _copy, std::filesystem::copy_options::recursive, ec);
    if (ec) _copy.clear();
  }
  ~FolderKeeper() {
    std::error_code ec;
    if (!_copy.empty()) std::filesystem::remove_all(_copy, ec);
  }
  FolderKeeper(const FolderKeeper&) = delete;
  FolderKeeper& operator=(const FolderKeeper&) = delete;

  void restore() const {
    if (_copy.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
    std::filesystem::copy(_copy, _dir, std::filesystem::copy_options::recursive, ec);
  }

 private:
  std::filesystem::path _dir, _copy;
};

struct Attempt {
  int exitCode = -1;
  bool displayFailed = false;  // xvfb-run ran but the binary never started
};

inline Attempt RunOnce(const std::string& cmd) {
  const auto status = StatusFile();
  std::error_code ec;
  std::filesystem::remove(status, ec);
  const int rc = std::system(("export MW_E2E_STATUS='" + status.string() + "'; " + cmd).c_str());
  Attempt a;
  a.exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  const std::string note = ReadFile(status);
  std::filesystem::remove(status, ec);
  a.displayFailed = note.rfind("xvfb", 0) == 0;
  // The binary's own code, even when xvfb-run's clean-up failed after it.
  if (note.rfind("exit ", 0) == 0) a.exitCode = std::atoi(note.c_str() + 5);
  return a;
}

}  // namespace detail

// The shell command line's exit code (-1: it did not exit normally). Only a display that
// never came up is tried again (up to three runs in all), with `dataDir` put back as it
// was first: a retry after the binary itself failed would start from the files that run
// changed, fail another way and hide the cause.
inline int ExitStatus(const std::string& cmd, const std::filesystem::path& dataDir = {}) {
  const detail::FolderKeeper kept(dataDir);
  detail::Attempt a;
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0) kept.restore();
    a = detail::RunOnce(cmd);
    if (!a.displayFailed) break;
  }
  return a.exitCode;
}

// Runs the shell command line `cmd` with its output captured in `log`, retried as
// ExitStatus does.
inline Run RunCommand(const std::string& cmd, const std::filesystem::path& log,
                      const std::filesystem::path& dataDir = {}) {
  Run r;
  r.exitCode = ExitStatus(cmd + " >'" + log.string() + "' 2>&1", dataDir);
  r.log = ReadFile(log);
  return r;
}

// The game `binary` in `dir` at 540x960 on 60 fixed frames a second (seed 7), with the
// script's lines written to dir/script.txt and its output in dir/log.txt; its exit code.
// A sanitizer build checks the child for leaks at exit: a leak fails the run.
inline int RunGame(const std::string& binary, const std::filesystem::path& dir, const std::string& script,
                   float quitAfter, const std::string& extra = "", const std::string& screen = "1280x1024x24") {
  const std::filesystem::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const std::string cmd = UnderXvfb("'" + binary + "' --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
                                        dir.string() + "' --script '" + scriptFile.string() + "' --quit-after " +
                                        std::to_string(quitAfter) + " " + extra,
                                    "", false, screen) +
                          " >'" + (dir / "log.txt").string() + "' 2>&1";
  const int code = ExitStatus(cmd, dir);
  // The folder goes with the test process: a failed run's output is shown here instead.
  if (code != 0) std::fprintf(stderr, "--- %s (exit %d) ---\n%s---\n", (dir / "log.txt").c_str(), code, ReadFile(dir / "log.txt").c_str());
  return code;
}

}  // namespace e2e
