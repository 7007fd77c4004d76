// The browser's store: the saves folder in memory, copied to the page's storage after
// every write. A save is told once, under its own name, when the copy holding it ends.
#include "browser/browser_storage.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "save/private_data_dir.h"
#include "save/record_file.h"
#include "save/save_status.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class BrowserStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SaveStatus::Reset();
    fs::remove_all(dir);
  }
  void TearDown() override { SaveStatus::Reset(); }

  // What a write's wait hears, in order, as "name:ok" or "name:error".
  Storage::Landed hear(const std::string& name) {
    return [this, name](bool ok, const std::string& error) { told.push_back(name + ":" + (ok ? "ok" : error)); };
  }
  bool write(const std::string& name, Storage::Landed landed) {
    std::string error;
    return storage.Write(dir / name, "bytes of " + name, error, std::move(landed));
  }

  const fs::path dir = PrivateDataDir() / "browser";
  std::vector<long> asked;  // the copies the page was asked for
  std::vector<std::string> told;
  BrowserStorage storage{[this](long upTo) { asked.push_back(upTo); }};
};

TEST_F(BrowserStorageTest, EachWriteIsToldOnceByTheFirstCopyThatHoldsIt) {
  ASSERT_TRUE(write("a", hear("a")));
  ASSERT_TRUE(write("b", hear("b")));
  EXPECT_THAT(asked, ElementsAre(1, 2));
  EXPECT_EQ(readBytes(dir / "a"), "bytes of a");  // in the folder at once
  EXPECT_TRUE(told.empty());
  // The copy that began before b was written holds only a.
  storage.Copied(1, true, "");
  EXPECT_THAT(told, ElementsAre("a:ok"));
  storage.Copied(2, true, "");
  storage.Copied(2, true, "");  // a copy on hiding the page: nothing left to tell
  EXPECT_THAT(told, ElementsAre("a:ok", "b:ok"));
}

TEST_F(BrowserStorageTest, AFailedCopyIsToldOnceAndAnyLaterCopyThatLandsTellsItAgain) {
  ASSERT_TRUE(write("a", hear("a")));
  storage.Copied(1, false, "quota");
  storage.Copied(1, false, "quota");  // still failing: nothing new to tell
  // Another file's copy takes the whole folder, so a's bytes land with it.
  ASSERT_TRUE(write("b", {}));
  storage.Copied(2, true, "");
  storage.CopyNow();
  EXPECT_THAT(told, ElementsAre("a:quota", "a:ok"));
  EXPECT_THAT(asked, ElementsAre(1, 2, 2));
}

TEST_F(BrowserStorageTest, ANewerWriteOfAFileTakesTheOlderOnesWait) {
  ASSERT_TRUE(write("a", hear("first")));
  ASSERT_TRUE(write("a", hear("second")));
  storage.Copied(1, true, "");
  EXPECT_TRUE(told.empty());
  storage.Copied(2, true, "");
  EXPECT_THAT(told, ElementsAre("second:ok"));
}

TEST_F(BrowserStorageTest, AWriteThatFailsInTheFolderAsksForNoCopy) {
  fs::create_directories(dir / "a");  // a folder where the file goes is never replaced
  std::string error;
  EXPECT_FALSE(storage.Write(dir / "a", "x", error, hear("a")));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(told.empty());
}

// Through the record scheme: the saved bytes are a file's, and the player hears of a copy
// that fails under the record's name, as of a disk that does, until one lands.
TEST_F(BrowserStorageTest, ASavedRecordFailsAndRecoversWithItsCopies) {
  const fs::path file = dir / "pdf" / "pd.dat";
  const Json record{{"coin", 5}};
  ASSERT_TRUE(SaveRecord(file, record, "DataMgr", storage));
  EXPECT_EQ(readBytes(file), EncodeRecord(record));
  EXPECT_FALSE(SaveStatus::Failing());
  storage.Copied(1, false, "browser storage: QuotaExceededError");
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::SavingFails);
  EXPECT_THAT(SaveStatus::Reason(), HasSubstr("QuotaExceededError"));
  storage.CopyNow();
  storage.Copied(1, true, "");
  EXPECT_FALSE(SaveStatus::Failing());
}

}  // namespace
