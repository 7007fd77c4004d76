#pragma once
// Runs the autoplay executable as a child process with bounded waits: a child that
// outlives its deadline is killed, so no test hangs on it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

// Under node a test cannot start another program: the tests that run the tool skip.
#ifdef __EMSCRIPTEN__
#define SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "starts the autoplay program, which node's C library cannot"
#else
#define SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif

struct ToolRun {
  int exitCode = -1;  // -1: killed or did not exit
  bool timedOut = false;
  std::string out;
};

// Starts the tool; its stdout goes to a pipe (outFd) or, without one, nowhere.
inline pid_t SpawnTool(const std::vector<std::string>& args, int* outFd) {
  int fds[2] = {-1, -1};
  if (outFd && ::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int devnull = ::open("/dev/null", O_WRONLY);
    ::dup2(outFd ? fds[1] : devnull, STDOUT_FILENO);
    ::dup2(devnull, STDERR_FILENO);
    if (outFd) {
      ::close(fds[0]);
      ::close(fds[1]);
    }
    std::vector<char*> argv;
    std::string exe = MW_AUTOPLAY;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  if (outFd) {
    ::close(fds[1]);
    *outFd = fds[0];
  }
  return pid;
}

// Reads the child's output until it exits or `seconds` pass (then kills it).
inline ToolRun WaitTool(pid_t pid, int fd, double seconds) {
  ToolRun run;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  char buf[65536];
  while (fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      run.timedOut = true;
      break;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    run.out.append(buf, static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (run.timedOut || std::chrono::steady_clock::now() > deadline) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return run;
    }
    ::usleep(1000);
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  return run;
}

inline ToolRun RunTool(const std::vector<std::string>& args, double seconds = 60) {
  int fd = -1;
  const pid_t pid = SpawnTool(args, &fd);
  if (pid < 0) return {};
  return WaitTool(pid, fd, seconds);
}
