#pragma once
// Runs the autoplay executable as a child process with bounded waits: a child that
// spins past its budget of processor time, or waits for ever, is killed, so no test
// hangs on it. The budget counts the child's own processor time, not the clock's: a
// busy machine stretches a run's wall time many times over, never its work.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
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
  int signal = 0;     // the signal that ended it, if one did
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

// The processor time the live child `pid` has used, in seconds (user and system); 0 if
// it cannot be read.
inline double ToolCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat{std::istreambuf_iterator<char>(in), {}};
  const auto name = stat.rfind(')');  // the program name may hold spaces
  if (name == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name + 1));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
  double user = 0, system = 0;
  fields >> user >> system;
  return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Whether the child has gone past `cpuSeconds` of work, or waited `cpuSeconds` times
// eight on the clock (a child that blocks for ever uses no processor time).
struct ToolBudget {
  double cpuSeconds;
  std::chrono::steady_clock::time_point wallDeadline;
  explicit ToolBudget(double seconds)
      : cpuSeconds(seconds),
        wallDeadline(std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds * 8))) {}
  bool Spent(pid_t pid) const {
    return ToolCpuSeconds(pid) > cpuSeconds || std::chrono::steady_clock::now() > wallDeadline;
  }
};

// Reads the child's output until it exits or its budget of `seconds` is spent (then kills it).
inline ToolRun WaitTool(pid_t pid, int fd, double seconds) {
  ToolRun run;
  const ToolBudget budget(seconds);
  char buf[65536];
  while (fd >= 0) {
    if (budget.Spent(pid)) {
      run.timedOut = true;
      break;
    }
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    run.out.append(buf, static_cast<std::size_t>(n));
  }
  if (fd >= 0) ::close(fd);
  int status = 0;
  for (;;) {
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (run.timedOut || budget.Spent(pid)) {
      run.timedOut = true;
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return run;
    }
    ::usleep(1000);
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

inline ToolRun RunTool(const std::vector<std::string>& args, double seconds = 60) {
  int fd = -1;
  const pid_t pid = SpawnTool(args, &fd);
  if (pid < 0) return {};
  return WaitTool(pid, fd, seconds);
}
