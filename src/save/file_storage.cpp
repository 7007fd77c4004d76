#include "save/file_storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ground/output_file.h"
#include "save/data_path.h"

namespace fs = std::filesystem;

FileRead FileStorage::Read(const fs::path& file) { return ReadRegularFile(file, kRecordBytesMax, /*followLinks=*/false); }

bool FileStorage::Write(const fs::path& file, std::string_view bytes, std::string& error, Landed landed) {
  if (!WriteFileAtomically(file, bytes, error)) return false;
  if (landed) landed(true, {});
  return true;
}

bool FileStorage::Move(const fs::path& file, const fs::path& to, std::string& error) {
  // A rename replaces whatever is at the name: a link, a pipe or a folder there stays.
  error = OutputPathProblem(to);
  if (!error.empty()) return false;
  if (std::rename(file.c_str(), to.c_str()) == 0) return true;
  error = std::strerror(errno);
  return false;
}

bool FileStorage::Exists(const fs::path& path) { return PathTaken(path); }

bool FileStorage::FolderUnchanged(std::string& why) { return DataFolderUnchanged(why); }
