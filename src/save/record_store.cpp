#include "save/record_store.h"

#include "save/save_status.h"
#include "ground/logger.h"

LoadStatus RecordStore::Load(const ReadRecordJson& read) {
  std::string why;
  _storage.FolderUnchanged(why);  // takes note of the folder the record comes from
  const LoadStatus status = LoadRecord(_paths.file, _owner, read, _storage);
  const bool wasRefused = Refused();
  _refused = status == LoadStatus::Unreadable
                 ? "progress is not saved: " + _paths.file.string() + " is there but could not be read"
                 : std::string();
  if (Refused())
    SaveStatus::ReportWrite(_paths.file.string(), false, _refused);
  else if (wasRefused)
    SaveStatus::ReportWrite(_paths.file.string(), true, {});
  return status;
}

bool RecordStore::Save(const Json& record) {
  if (SaveStatus::WritesBlocked()) return false;
  if (Refused()) {
    SaveStatus::ReportWrite(_paths.file.string(), false, _refused);
    return false;
  }
  if (std::string why; !_storage.FolderUnchanged(why)) {
    Logger::LogErrorFormat("{0}.SaveGame: {1}; nothing more is saved in this run", _owner, why);
    SaveStatus::BlockWrites(why);
    return false;
  }
  return SaveRecord(_paths.file, record, _owner, _storage);
}
