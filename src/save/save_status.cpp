#include "save/save_status.h"

namespace {

struct State {
  bool failing = false;
  bool blocked = false;
  std::string reason;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

namespace SaveStatus {

void ReportWrite(bool ok, std::string_view error) {
  auto& s = state();
  if (s.blocked) return;
  s.failing = !ok;
  s.reason = ok ? std::string() : std::string(error);
}

void BlockWrites(std::string_view reason) {
  auto& s = state();
  s.blocked = true;
  s.failing = true;
  s.reason = std::string(reason);
}

bool WritesBlocked() { return state().blocked; }
bool Failing() { return state().failing; }
const std::string& Reason() { return state().reason; }
void Reset() { state() = State{}; }

}  // namespace SaveStatus
