// The record store keeps its rules over whatever storage it is handed: a test's storage in
// memory sees every read, write and side copy, and no file is touched on the disk.
#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "save/nrbf.h"
#include "save/player_data.h"
#include "save/record_store.h"
#include "save_fixture.h"

namespace {

using ::testing::HasSubstr;

// Files as a map; a write's lasting outcome is told when the test says so, as the
// browser's copy is.
struct MemoryStorage final : Storage {
  std::map<fs::path, std::string> files;
  std::vector<Landed> waiting;
  bool folderKept = true;
  std::optional<std::string> writeFails;  // every write fails at once, with this error
  std::optional<std::string> readFails;   // every record is there but cannot be read

  FileRead Read(const fs::path& file) override {
    if (readFails) return {ReadOutcome::Unreadable, {}, *readFails};
    const auto it = files.find(file);
    if (it == files.end()) return {ReadOutcome::Missing, {}, {}};
    if (it->second.size() > kRecordBytesMax) return {ReadOutcome::TooBig, {}, "too big"};
    return {ReadOutcome::Read, it->second, {}};
  }
  bool Write(const fs::path& file, std::string_view bytes, std::string& error, Landed landed) override {
    if (writeFails) {
      error = *writeFails;
      return false;
    }
    files[file] = std::string(bytes);
    if (landed) waiting.push_back(std::move(landed));
    return true;
  }
  bool Move(const fs::path& file, const fs::path& to, std::string&) override {
    files[to] = files[file];
    files.erase(file);
    return true;
  }
  bool Exists(const fs::path& path) override { return files.count(path) > 0; }
  bool FolderUnchanged(std::string& why) override {
    if (!folderKept) why = "the folder went";
    return folderKept;
  }
  void land(bool ok) {
    for (const Landed& l : std::exchange(waiting, {})) l(ok, ok ? "" : "the copy failed");
  }
};

class StorageSeam : public SaveTest {
 protected:
  const StorePaths paths{TestDataDir() / "pdf", TestDataDir() / "pdf" / "pd.dat"};
  MemoryStorage storage;
  RecordStore store{paths, "Test", storage};

  PlayerData load() {
    PlayerData data;
    store.Load([&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
    return data;
  }
};

TEST_F(StorageSeam, ASaveGoesToTheHandedStorageOnlyAndIsToldOnceWhenItLasts) {
  PlayerData data;
  data.coin = 321;
  ASSERT_TRUE(store.Save(ToJson(data)));
  EXPECT_EQ(storage.files.at(paths.file), EncodeRecord(ToJson(data)));  // the bytes a file gets
  EXPECT_FALSE(fs::exists(paths.file));
  ASSERT_EQ(storage.waiting.size(), 1u);
  // Not lasting yet is no failure; a copy that fails is, until one lands.
  EXPECT_FALSE(SaveStatus::Failing());
  storage.land(false);
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::SavingFails);
  EXPECT_THAT(SaveStatus::Reason(), HasSubstr("the copy failed"));
  ASSERT_TRUE(store.Save(ToJson(data)));
  storage.land(true);
  EXPECT_FALSE(SaveStatus::Failing());
  EXPECT_EQ(load().coin, 321);
}

TEST_F(StorageSeam, AWriteThatFailsAtOnceIsToldAtOnce) {
  storage.writeFails = "no room";
  EXPECT_FALSE(store.Save(ToJson(PlayerData{})));
  EXPECT_TRUE(storage.waiting.empty());
  EXPECT_EQ(SaveStatus::Reason(), "no room");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors.front(), HasSubstr("Test.SaveGame failed: no room"));
}

TEST_F(StorageSeam, TheRulesForDamagedAndUnreadRecordsHoldInAnyStorage) {
  // Read in part: the bytes are kept beside it in the same storage, then saved over.
  const std::string damaged = EncodeStringRecord(R"({"coin":"many","scoreBest":77})");
  storage.files[paths.file] = damaged;
  EXPECT_EQ(load().scoreBest, 77);
  fs::path bad = paths.file;
  bad += ".bad";
  EXPECT_EQ(storage.files.at(bad), damaged);
  EXPECT_FALSE(store.Refused());
  // Over the size limit: moved aside whole, to the next free side name.
  storage.files[paths.file] = std::string(kRecordBytesMax + 1, 'x');
  load();
  EXPECT_EQ(storage.files.count(paths.file), 0u);
  EXPECT_EQ(storage.files.at(fs::path(bad) += ".1").size(), kRecordBytesMax + 1);
  // There but unreadable: never saved over in this run.
  storage.readFails = "no permission";
  storage.files[paths.file] = "kept";
  load();
  EXPECT_TRUE(store.Refused());
  EXPECT_FALSE(store.Save(ToJson(PlayerData{})));
  EXPECT_EQ(storage.files.at(paths.file), "kept");
  EXPECT_FALSE(fs::exists(TestDataDir() / "pdf"));
}

TEST_F(StorageSeam, AFolderThatWentBlocksEveryWriteOfTheRun) {
  load();
  storage.folderKept = false;
  EXPECT_FALSE(store.Save(ToJson(PlayerData{})));
  EXPECT_TRUE(SaveStatus::WritesBlocked());
  EXPECT_TRUE(storage.files.empty());
}

}  // namespace
