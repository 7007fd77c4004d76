#include "save/storage.h"

#include "ground/logger.h"
#include "save/file_storage.h"

namespace {

struct Slot {
  std::unique_ptr<Storage> storage = std::make_unique<FileStorage>();
  bool used = false;
};

Slot& slot() {
  static Slot s;
  return s;
}

}  // namespace

Storage& ProcessStorage() {
  auto& s = slot();
  s.used = true;
  return *s.storage;
}

bool UseProcessStorage(std::unique_ptr<Storage> storage) {
  auto& s = slot();
  if (s.used) {
    Logger::LogError("UseProcessStorage refused: the stores already keep their records in the storage in place");
    return false;
  }
  s.storage = std::move(storage);
  return true;
}
