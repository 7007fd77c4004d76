#pragma once
#include <functional>
#include <map>
#include <string>

#include "save/file_storage.h"

// The browser's store: the records are files of the folder the page filled from its
// storage (IndexedDB) before the game started, kept in memory, and the page copies that
// folder back after every write. A write lasts once a copy that began after it landed, so
// a save's outcome is told when that copy ends, under the record's own name: once, or a
// failure once and then its landing.
class BrowserStorage : public Storage {
 public:
  // Asks the page for a copy that holds every write up to number `upTo`; the page answers
  // with Copied(upTo, ...) when it ends. Writes that come meanwhile get a copy of their own.
  using AskCopy = std::function<void(long upTo)>;
  explicit BrowserStorage(AskCopy askCopy) : _askCopy(std::move(askCopy)) {}

  FileRead Read(const std::filesystem::path& file) override { return _files.Read(file); }
  bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error, Landed landed) override;
  bool Move(const std::filesystem::path& file, const std::filesystem::path& to, std::string& error) override;
  bool Exists(const std::filesystem::path& path) override { return _files.Exists(path); }
  bool FolderUnchanged(std::string& why) override { return _files.FolderUnchanged(why); }

  // The page's copy of the writes up to `upTo` ended: each of them still waiting hears
  // that it landed, or that it failed (`error`) the first time a copy fails it; one that
  // failed waits on, and hears of the copy that lands it.
  void Copied(long upTo, bool ok, const std::string& error);
  // A copy now, of every write so far (the page is being hidden: it may not run again).
  void CopyNow() { _askCopy(_writes); }

 private:
  struct Waiting {
    long write;  // its number
    Landed landed;
    bool failed = false;  // told so already
  };
  FileStorage _files;
  AskCopy _askCopy;
  long _writes = 0;                         // writes so far
  std::map<std::string, Waiting> _waiting;  // file -> its last write, not known to last yet
};
