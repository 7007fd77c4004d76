#pragma once
#include <string>
#include <string_view>

// Whether the player's progress is reaching storage, for the whole process. Every record
// write reports here; the HUD tells the player while saving fails. A platform whose
// storage could not be read at start blocks writes for the run, so the stored game is
// never replaced by a new player's.
namespace SaveStatus {

// The outcome of one write of `record` (its file); `error` names the cause of a failure
// for the log. Saving works again once every record that failed has been written.
void ReportWrite(std::string_view record, bool ok, std::string_view error);
// The stored record `record` (the player's game) is there but could not be read: it is
// kept as it is, and this run plays without saving it. Failing until it writes again.
void ReportUnread(std::string_view record, std::string_view reason);
// From now on every write is refused (and reported as failing) with `reason`;
// `storedUnread`: because the storage holding the stored game could not be read.
void BlockWrites(std::string_view reason, bool storedUnread = false);
bool WritesBlocked();
// True while some record's last write failed or writes are blocked.
bool Failing();
// What the player is told: nothing, that progress cannot be saved now, or that their
// stored game could not be opened (it is kept) and the game plays without saving.
enum class Notice { None, SavingFails, StoredGameUnread };
Notice CurrentNotice();
// The cause of the current failure; empty while saving works.
const std::string& Reason();
// Back to a fresh process's state (tests).
void Reset();

}  // namespace SaveStatus
