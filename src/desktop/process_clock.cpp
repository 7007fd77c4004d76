#include "desktop/process_clock.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const auto kStaticStart = std::chrono::steady_clock::now();

double sinceStaticStart() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStaticStart).count();
}

// The start time in /proc/self/stat (field 22, clock ticks since boot), or a negative
// value. The command name (field 2) may hold spaces, so fields are counted after it.
double startSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i)
    if (!(rest >> field)) return -1;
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
