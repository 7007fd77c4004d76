#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "save/file_io.h"

// Where the stored records live: the files of a desktop's data folder, or the browser's
// store (that folder in memory, copied to the page's storage after each write). The record
// store reads, writes and sets aside its files only through one, so its safety rules stay
// its own and the medium is the host's choice.
class Storage {
 public:
  // Hears whether written bytes reached lasting storage: at once for a file (flushed before
  // the write returned), after the page's copy for the browser. A copy that failed is told,
  // and told again as landed when a later copy takes the bytes; a newer write of the same
  // file takes the place of the older one's wait.
  using Landed = std::function<void(bool ok, const std::string& error)>;

  virtual ~Storage() = default;

  // A stored record: a regular file of at most kRecordBytesMax bytes, opened without
  // blocking and never through a link.
  virtual FileRead Read(const std::filesystem::path& file) = 0;
  // Replaces `file` whole with `bytes`, crash-safely; only a regular file (or nothing) is
  // replaced. False with `error` when it could not, and nothing changed; else `landed`
  // (may be empty) hears when the bytes last.
  virtual bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error,
                     Landed landed) = 0;
  // Renames `file` to `to`, where nothing or only a regular file may be.
  virtual bool Move(const std::filesystem::path& file, const std::filesystem::path& to, std::string& error) = 0;
  // Whether anything (a link too) is at `path`.
  virtual bool Exists(const std::filesystem::path& path) = 0;
  // Whether the folder the records are kept in is still the one they were loaded from:
  // neither removed nor replaced while the game ran. The first call takes note of it.
  virtual bool FolderUnchanged(std::string& why) = 0;
};

// The storage the process's stores keep their records in: the files of the data folder,
// unless the composition root chose another before any store used it.
Storage& ProcessStorage();
// That choice; refused (and logged) once the storage in place has been handed out, since
// the stores hold on to it.
bool UseProcessStorage(std::unique_ptr<Storage> storage);
