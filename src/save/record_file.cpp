#include "save/record_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "save/file_io.h"
#include "save/nrbf.h"
#include "save/save_status.h"
#include "ground/logger.h"
#include "ground/output_file.h"

namespace fs = std::filesystem;

namespace {

// Decodes the stream and its JSON text and hands the JSON to `read`.
bool decode(std::string_view bytes, const ReadRecordJson& read, std::string& why) {
  const auto record = DecodeStringRecord(bytes);
  if (!record.ok) {
    why = record.error;
    return false;
  }
  const auto json = Json::parse(record.text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    why = "the root string is not JSON";
    return false;
  }
  return read(json, why);
}

fs::path badName(const fs::path& file) {
  fs::path bad = file;
  bad += ".bad";
  return FreeSideName(bad, kBadCopiesMax);
}

// The damaged bytes beside the file, so the next save may replace the file.
bool keepBadCopy(const fs::path& file, std::string_view bytes, std::string_view owner) {
  const fs::path bad = badName(file);
  std::string error;
  if (WriteFileAtomically(bad, bytes, error)) {
    Logger::LogErrorFormat("{0}.LoadGame damaged file kept as {1}", owner, bad.string());
    return true;
  }
  Logger::LogErrorFormat("{0}.LoadGame cannot keep the damaged file: {1}", owner, error);
  return false;
}

// A file too big to be a record is moved aside whole: copying it could fill the disk.
bool moveAside(const fs::path& file, std::string_view owner) {
  const fs::path bad = badName(file);
  if (const std::string problem = OutputPathProblem(bad); !problem.empty()) {
    Logger::LogErrorFormat("{0}.LoadGame cannot move the damaged file aside: {1}", owner, problem);
    return false;
  }
  if (std::rename(file.c_str(), bad.c_str()) == 0) {
    Logger::LogErrorFormat("{0}.LoadGame damaged file moved to {1}", owner, bad.string());
    return true;
  }
  Logger::LogErrorFormat("{0}.LoadGame cannot move the damaged file to {1}: {2}", owner, bad.string(),
                         std::string(std::strerror(errno)));
  return false;
}

LoadStatus unreadable(const fs::path& file, std::string_view owner, std::string_view why) {
  Logger::LogErrorFormat("{0}.LoadGame cannot read {1} ({2}); playing on in memory, the file is not saved over in this run",
                         owner, file.string(), std::string(why));
  return LoadStatus::Unreadable;
}

}  // namespace

std::string EncodeRecord(const Json& record) { return EncodeStringRecord(record.dump(-1, ' ', false, Json::error_handler_t::replace)); }

LoadStatus LoadRecord(const fs::path& file, std::string_view owner, const ReadRecordJson& read) {
  const FileRead in = ReadRegularFile(file, kRecordBytesMax, /*followLinks=*/false);
  switch (in.outcome) {
    case ReadOutcome::Missing: return LoadStatus::Missing;
    case ReadOutcome::Unreadable: return unreadable(file, owner, in.error);
    case ReadOutcome::TooBig:
      Logger::LogErrorFormat("{0}.LoadGame cannot read {1} ({2}); defaults kept", owner, file.string(), in.error);
      return moveAside(file, owner) ? LoadStatus::Damaged : unreadable(file, owner, "it cannot be moved aside");
    case ReadOutcome::Read: break;
  }
  std::string why;
  if (decode(in.bytes, read, why)) return LoadStatus::Loaded;
  Logger::LogErrorFormat("{0}.LoadGame cannot read {1} whole ({2}); what read right is kept", owner, file.string(), why);
  if (!keepBadCopy(file, in.bytes, owner)) return unreadable(file, owner, "its damaged copy cannot be kept");
  return LoadStatus::Damaged;
}

bool SaveRecord(const fs::path& file, const Json& record, std::string_view owner) {
  if (SaveStatus::WritesBlocked()) return false;
  std::string error;
  const bool ok = WriteFileAtomically(file, EncodeRecord(record), error);
  SaveStatus::ReportWrite(file.string(), ok, error);
  if (ok) return true;
  Logger::LogErrorFormat("{0}.SaveGame failed: {1}", owner, error);
  return false;
}
