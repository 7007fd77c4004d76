#include "save/save_status.h"

#include <map>

namespace {

struct Failure {
  std::string why;
  bool unread = false;  // the stored record could not be read, rather than written
};

struct State {
  bool blocked = false;
  bool blockedUnread = false;
  std::string blockReason;
  std::map<std::string, Failure, std::less<>> failures;  // record -> why its last write failed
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
  // A record that could not be read stays so until it is written: only the cause changes.
  s.failures[std::string(record)].why = std::string(error);
}

void ReportUnread(std::string_view record, std::string_view reason) {
  auto& s = state();
  if (s.blocked) return;
  s.failures[std::string(record)] = Failure{std::string(reason), true};
}

void BlockWrites(std::string_view reason, bool storedUnread) {
  auto& s = state();
  s.blocked = true;
  s.blockedUnread = storedUnread;
  s.blockReason = std::string(reason);
}

bool WritesBlocked() { return state().blocked; }
bool Failing() { return state().blocked || !state().failures.empty(); }

Notice CurrentNotice() {
  const auto& s = state();
  if (!Failing()) return Notice::None;
  if (s.blocked) return s.blockedUnread ? Notice::StoredGameUnread : Notice::SavingFails;
  for (const auto& [record, failure] : s.failures) {
    if (failure.unread) return Notice::StoredGameUnread;
  }
  return Notice::SavingFails;
}

const std::string& Reason() {
  const auto& s = state();
  if (s.blocked) return s.blockReason;
  return s.failures.empty() ? none() : s.failures.begin()->second.why;
}

void Reset() { state() = State{}; }

}  // namespace SaveStatus
