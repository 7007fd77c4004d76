#include "save/record_file.h"

#include "save/file_io.h"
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
  const auto json = Json::parse(record.text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    why = "the root string is not JSON";
    return false;
  }
  return read(json, why);
}

void keepBadCopy(const fs::path& file, std::string_view bytes, std::string_view owner) {
  fs::path bad = file;
  bad += ".bad";
  std::string error;
  if (WriteFileAtomically(bad, bytes, error))
    Logger::LogErrorFormat("{0}.LoadGame damaged file kept as {1}", owner, bad.string());
  else
    Logger::LogErrorFormat("{0}.LoadGame cannot keep the damaged file: {1}", owner, error);
}

}  // namespace

std::string EncodeRecord(const Json& record) { return EncodeStringRecord(record.dump(-1, ' ', false, Json::error_handler_t::replace)); }

LoadStatus LoadRecord(const fs::path& file, std::string_view owner, const ReadRecordJson& read) {
  std::error_code ec;
  if (!fs::exists(file, ec) && !ec) return LoadStatus::Missing;
  std::string why;
  const auto bytes = ReadFileBytes(file, why);
  if (bytes && decode(*bytes, read, why)) return LoadStatus::Loaded;
  Logger::LogErrorFormat("{0}.LoadGame cannot read {1} ({2}); defaults kept", owner, file.string(), why);
  if (bytes) keepBadCopy(file, *bytes, owner);
  return LoadStatus::Damaged;
}

bool SaveRecord(const fs::path& file, const Json& record, std::string_view owner) {
  if (SaveStatus::WritesBlocked()) return false;
  std::string error;
  const bool ok = WriteFileAtomically(file, EncodeRecord(record), error);
  SaveStatus::ReportWrite(ok, error);
  if (ok) return true;
  Logger::LogErrorFormat("{0}.SaveGame failed: {1}", owner, error);
  return false;
}
