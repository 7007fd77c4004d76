#include "save/record_file.h"

#include "save/nrbf.h"
#include "save/save_status.h"
#include "ground/logger.h"

namespace fs = std::filesystem;

namespace {

// Decodes the stream and its JSON text and hands the JSON to `read`.
bool decode(std::string_view bytes, const ReadRecordJson& read, std::string& why) {
  const auto record = DecodeStringRecord(bytes);
  if (!record.ok) {
    why = record.error;
    return false;
  }
  // With exceptions off, bad text comes back as a discarded value, which the next test turns into
  // an ordinary failure.
  const auto json = Json::parse(record.text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    why = "the root string is not JSON";
    return false;
  }
  return read(json, why);
}

fs::path badName(const fs::path& file, Storage& storage) {
  fs::path bad = file;
  bad += ".bad";
  return FreeSideName(bad, kBadCopiesMax, [&storage](const fs::path& name) { return storage.Exists(name); });
}

// The damaged bytes beside the file, so the next save may replace the file.
bool keepBadCopy(const fs::path& file, std::string_view bytes, std::string_view owner, Storage& storage) {
  const fs::path bad = badName(file, storage);
  std::string error;
  if (storage.Write(bad, bytes, error, {})) {
    Logger::LogErrorFormat("{0}.LoadGame damaged file kept as {1}", owner, bad.string());
    return true;
  }
  Logger::LogErrorFormat("{0}.LoadGame cannot keep the damaged file: {1}", owner, error);
  return false;
}

// A file too big to be a record is moved aside whole: copying it could fill the disk.
bool moveAside(const fs::path& file, std::string_view owner, Storage& storage) {
  const fs::path bad = badName(file, storage);
  std::string error;
  if (storage.Move(file, bad, error)) {
    Logger::LogErrorFormat("{0}.LoadGame damaged file moved to {1}", owner, bad.string());
    return true;
  }
  Logger::LogErrorFormat("{0}.LoadGame cannot move the damaged file to {1}: {2}", owner, bad.string(), error);
  return false;
}

// The outcome of one save, once it is known: told to SaveStatus, a failure logged.
void reportSave(const std::string& record, std::string_view owner, bool ok, const std::string& error) {
  SaveStatus::ReportWrite(record, ok, error);
  if (!ok) Logger::LogErrorFormat("{0}.SaveGame failed: {1}", owner, error);
}

LoadStatus unreadable(const fs::path& file, std::string_view owner, std::string_view why) {
  Logger::LogErrorFormat("{0}.LoadGame cannot read {1} ({2}); playing on in memory, the file is not saved over in this run",
                         owner, file.string(), std::string(why));
  return LoadStatus::Unreadable;
}

}  // namespace

// The replace handler matters for strings with invalid UTF-8, on which dump() would otherwise
// throw.
std::string EncodeRecord(const Json& record) { return EncodeStringRecord(record.dump(-1, ' ', false, Json::error_handler_t::replace)); }

LoadStatus LoadRecord(const fs::path& file, std::string_view owner, const ReadRecordJson& read, Storage& storage) {
  const FileRead in = storage.Read(file);
  switch (in.outcome) {
    case ReadOutcome::Missing: return LoadStatus::Missing;
    case ReadOutcome::Unreadable: return unreadable(file, owner, in.error);
    case ReadOutcome::TooBig:
      Logger::LogErrorFormat("{0}.LoadGame cannot read {1} ({2}); defaults kept", owner, file.string(), in.error);
      return moveAside(file, owner, storage) ? LoadStatus::Damaged : unreadable(file, owner, "it cannot be moved aside");
    case ReadOutcome::Read: break;
  }
  std::string why;
  if (decode(in.bytes, read, why)) return LoadStatus::Loaded;
  Logger::LogErrorFormat("{0}.LoadGame cannot read {1} whole ({2}); what read right is kept", owner, file.string(), why);
  if (!keepBadCopy(file, in.bytes, owner, storage)) return unreadable(file, owner, "its damaged copy cannot be kept");
  return LoadStatus::Damaged;
}

bool SaveRecord(const fs::path& file, const Json& record, std::string_view owner, Storage& storage) {
  if (SaveStatus::WritesBlocked()) return false;
  std::string error;
  const std::string name = file.string();
  const bool written = storage.Write(file, EncodeRecord(record), error,
                                     [name, owner = std::string(owner)](bool ok, const std::string& why) {
                                       reportSave(name, owner, ok, why);
                                     });
  if (!written) reportSave(name, owner, false, error);
  return written;
}
