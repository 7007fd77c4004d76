#pragma once
#include "save/storage.h"

// The records as files of the data folder on a desktop's disk (file_io.h): a write is
// flushed and renamed into place before it returns, so it lasts at once.
class FileStorage final : public Storage {
 public:
  FileRead Read(const std::filesystem::path& file) override;
  bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error, Landed landed) override;
  bool Move(const std::filesystem::path& file, const std::filesystem::path& to, std::string& error) override;
  bool Exists(const std::filesystem::path& path) override;
  bool FolderUnchanged(std::string& why) override;
};
