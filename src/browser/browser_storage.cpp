#include "browser/browser_storage.h"

#include <vector>

namespace fs = std::filesystem;

bool BrowserStorage::Write(const fs::path& file, std::string_view bytes, std::string& error, Landed landed) {
  if (!_files.Write(file, bytes, error, {})) return false;
  ++_writes;
  if (landed) _waiting[file.string()] = Waiting{_writes, std::move(landed)};
  _askCopy(_writes);
  return true;
}

bool BrowserStorage::Move(const fs::path& file, const fs::path& to, std::string& error) {
  if (!_files.Move(file, to, error)) return false;
  ++_writes;
  _askCopy(_writes);
  return true;
}

void BrowserStorage::Copied(long upTo, bool ok, const std::string& error) {
  // Told after the list is settled: a listener may write again, which changes it.
  std::vector<Landed> told;
  for (auto it = _waiting.begin(); it != _waiting.end();) {
    Waiting& w = it->second;
    const bool news = w.write <= upTo && (ok || !w.failed);
    if (news) told.push_back(w.landed);
    if (news && ok) {
      it = _waiting.erase(it);
      continue;
    }
    if (news) w.failed = true;
    ++it;
  }
  for (const Landed& landed : told) landed(ok, error);
}
