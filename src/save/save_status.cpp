#include "save/save_status.h"

#include <map>

namespace {

struct State {
  bool blocked = false;
  std::string blockReason;
  std::map<std::string, std::string, std::less<>> failures;  // record -> why its last write failed
};

State& state() {
  static State s;
  return s;
}

const std::string& none() {
  static const std::string empty;
  return empty;
}

}  // namespace

namespace SaveStatus {

void ReportWrite(std::string_view record, bool ok, std::string_view error) {
  auto& s = state();
  if (s.blocked) return;
  if (ok) {
    if (const auto it = s.failures.find(record); it != s.failures.end()) s.failures.erase(it);
    return;
  }
  s.failures[std::string(record)] = std::string(error);
}

void ReportWrite(bool ok, std::string_view error) { ReportWrite({}, ok, error); }

void BlockWrites(std::string_view reason) {
  auto& s = state();
  s.blocked = true;
  s.blockReason = std::string(reason);
}

bool WritesBlocked() { return state().blocked; }
bool Failing() { return state().blocked || !state().failures.empty(); }

const std::string& Reason() {
  const auto& s = state();
  if (s.blocked) return s.blockReason;
  return s.failures.empty() ? none() : s.failures.begin()->second;
}

void Reset() { state() = State{}; }

}  // namespace SaveStatus
