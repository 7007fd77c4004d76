#pragma once
#include <string>
#include <string_view>

#include "save/record_file.h"
#include "save/store_paths.h"

// The one file of a store (the player's record, the advert counters): loading it, the
// rule for a file that could not be read, and saving.
//
// A file that is there but could not be read (no permission, an I/O error, not a regular
// file, a link) is never saved over in that run: the store plays on in memory and
// SaveStatus reports saving as failing from the start, so the player is told. A file
// read in part is kept aside as `.bad` first; once that copy is safe the record may be
// saved over, so the player plays on with what was kept. If the copy cannot be made the
// file counts as unreadable. When the data folder is removed or replaced while the game
// runs, every write is refused for the rest of the run: a new game may own that folder.
class RecordStore {
 public:
  // `storage` must outlive the store.
  RecordStore(const StorePaths& paths, std::string_view owner, Storage& storage = ProcessStorage())
      : _paths(paths), _owner(owner), _storage(storage) {}

  LoadStatus Load(const ReadRecordJson& read);
  bool Save(const Json& record);
  // Whether this run may not replace the file (it could not be read).
  bool Refused() const { return !_refused.empty(); }
  const std::string& Refusal() const { return _refused; }

 private:
  const StorePaths& _paths;
  std::string _owner;
  Storage& _storage;
  std::string _refused;  // why the file may not be saved over; empty while it may
};
