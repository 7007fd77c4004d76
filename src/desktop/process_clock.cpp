#include "desktop/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

const auto kStaticStart = std::chrono::steady_clock::now();

double sinceStaticStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStaticStart).count();
}

// The start time in /proc/self/stat (field 22, clock ticks since boot), or a negative
// value. The command name (field 2) may hold spaces, so fields are counted after it.
double startSinceBoot() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return -1;
  char buf[1024];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  const std::string line(buf, n);
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  // Fields 3 to 22 follow the command name, one blank apart.
  size_t at = close + 1;
  std::string field;
  for (int i = 3; i <= 22; ++i) {
    const auto first = line.find_first_not_of(' ', at);
    if (first == std::string::npos) return -1;
    at = std::min(line.find(' ', first), line.size());
    field = line.substr(first, at - first);
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  if (ticks <= 0) return -1;
  try {
    return double(std::stoull(field)) / double(ticks);
  } catch (const std::exception&) {
    return -1;
  }
}

}  // namespace

double ProcessSeconds() {
  static const double start = startSinceBoot();
  timespec now{};
  if (start < 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return sinceStaticStart();
  const double seconds = double(now.tv_sec) + double(now.tv_nsec) * 1e-9 - start;
  return seconds >= 0 ? seconds : sinceStaticStart();
}
