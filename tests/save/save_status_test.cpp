#include <sys/stat.h>

#include "save_fixture.h"

namespace {

using SaveStatusTest = SaveTest;

TEST_F(SaveStatusTest, AFailedWriteIsFailingUntilTheNextWriteLands) {
  DataMgr::Inst().AddCoin(5, true);
  EXPECT_FALSE(SaveStatus::Failing());

  // A directory where the record goes: the write cannot replace it.
  fs::remove(DataMgr::pdFile());
  fs::create_directories(DataMgr::pdFile() / "x");
  DataMgr::Inst().AddCoin(5, true);
  EXPECT_TRUE(SaveStatus::Failing());
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::SavingFails);
  EXPECT_NE(SaveStatus::Reason().find("pd.dat"), std::string::npos) << SaveStatus::Reason();

  fs::remove_all(DataMgr::pdFile());
  DataMgr::Inst().AddCoin(5, true);
  EXPECT_FALSE(SaveStatus::Failing());
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::None);
  EXPECT_TRUE(SaveStatus::Reason().empty());
}

// A player record that is there but cannot be read is kept, and said to be: the notice
// is the stored game's until a load reads it again.
TEST_F(SaveStatusTest, AnUnreadableRecordIsKeptAndSaidToBe) {
  DataMgr::destroy();
  fs::create_directories(DataMgr::pdFile() / "a folder where the record was");
  DataMgr::Inst().AddCoin(5, true);
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::StoredGameUnread);
  EXPECT_NE(SaveStatus::Reason().find("could not be read"), std::string::npos) << SaveStatus::Reason();
  EXPECT_TRUE(fs::is_directory(DataMgr::pdFile()));

  fs::remove_all(DataMgr::pdFile());
  DataMgr::destroy();
  DataMgr::Inst().AddCoin(5, true);
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::None);
}

TEST_F(SaveStatusTest, BlockedWritesLeaveTheFileAsItWasAndStayFailing) {
  DataMgr::Inst().AddCoin(700, true);
  const std::string before = ReadBytes(DataMgr::pdFile());

  SaveStatus::BlockWrites("storage could not be read");
  DataMgr::Inst().AddCoin(-500, true);
  AdsDataMgr::Inst().Reset();

  EXPECT_EQ(ReadBytes(DataMgr::pdFile()), before);
  EXPECT_FALSE(fs::exists(AdsDataMgr::pdFile()));
  EXPECT_TRUE(SaveStatus::Failing());
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::SavingFails);
  EXPECT_EQ(SaveStatus::Reason(), "storage could not be read");
  SaveStatus::BlockWrites("browser storage could not be read", true);
  EXPECT_EQ(SaveStatus::CurrentNotice(), SaveStatus::Notice::StoredGameUnread);
}

}  // namespace
