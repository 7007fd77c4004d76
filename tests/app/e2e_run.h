#pragma once
// Running a child command from a test and reading what it left: no image or maths
// libraries, so any test target that starts binaries may use it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

// Runs the shell command line `cmd` with its output captured.
// A run that xvfb-run itself spoiled (its display would not start, or its temporary
// folder would not go: both seen under load) says nothing of the game: it is run again.
inline Run RunCommand(const std::string& cmd, const std::filesystem::path& log) {
  Run r;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int status = std::system((cmd + " >'" + log.string() + "' 2>&1").c_str());
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadFile(log);
    if (r.log.find("xvfb-run: error:") == std::string::npos) break;
  }
  return r;
}

// The binary with `args` under Xvfb, in the children's environment (leak checks on in a
// sanitizer build), optionally with a window manager.
inline std::string UnderXvfb(const std::string& binaryAndArgs, const std::string& env = "", bool windowManager = false,
                             const std::string& screen = "1280x1024x24") {
  std::string inner = binaryAndArgs;
  if (windowManager) {
    const auto wrapper = std::filesystem::temp_directory_path() / ("mw_e2e_with_wm_" + std::to_string(::getpid()) + ".sh");
    std::ofstream(wrapper) << "#!/bin/sh\nopenbox >/dev/null 2>&1 &\nsleep 0.5\nexec \"$@\"\n";
    std::filesystem::permissions(wrapper, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    inner = "'" + wrapper.string() + "' " + binaryAndArgs;
  }
  return env + " " + MERGEWALL_CHILD_ENV + " SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 " + screen + "' " + inner;
}

// The shell command line's exit code (-1: it did not exit normally), tried up to
// `attempts` times until it is `expected`: xvfb-run -a can race another test for the
// same display number.
inline int ExitStatus(const std::string& cmd, int expected = 0, int attempts = 3) {
  int status = -1;
  for (int attempt = 0; attempt < attempts && status != expected; ++attempt) {
    const int rc = std::system(cmd.c_str());
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  return status;
}

// The game `binary` in `dir` at 540x960 on 60 fixed frames a second (seed 7), with the
// script's lines written to dir/script.txt and its output in dir/log.txt; its exit code.
// A sanitizer build checks the child for leaks at exit: a leak fails the run.
inline int RunGame(const std::string& binary, const std::filesystem::path& dir, const std::string& script,
                   float quitAfter, const std::string& extra = "") {
  const std::filesystem::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  const std::string cmd = UnderXvfb("'" + binary + "' --window 540x960 --seed 7 --frame-step 0.0166667 --data-dir '" +
                                    dir.string() + "' --script '" + scriptFile.string() + "' --quit-after " +
                                    std::to_string(quitAfter) + " " + extra) +
                          " >'" + (dir / "log.txt").string() + "' 2>&1";
  return ExitStatus(cmd);
}

}  // namespace e2e
