#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "save/nrbf.h"
#include "save/player_data.h"
#include "save_fixture.h"

namespace {

// Saves a growing and shrinking record forever; tells the parent after the first save, so
// every kill lands inside the save loop.
[[noreturn]] void saveForever(int readyFd) {
  Logger::isOn(false);
  DataMgr::destroy();
  auto& store = DataMgr::Inst();
  for (int n = 0;; ++n) {
    auto& game = store.GameData();
    game.fireNums.assign(1 + n % 300, n);  // file sizes vary, so a half-written file shows
    game.grids.assign(54, n % 12);
    store.AddScore(1, true, true);
    if (n == 0 && ::write(readyFd, "x", 1) != 1) ::_exit(2);
  }
}

bool readable(const std::string& bytes, PlayerData& data, std::string& why) {
  const auto record = DecodeStringRecord(bytes);
  if (!record.ok) {
    why = record.error;
    return false;
  }
  const auto json = Json::parse(record.text, nullptr, false);
  if (json.is_discarded()) {
    why = "not JSON";
    return false;
  }
  return ReadPlayerData(json, data, why);
}

using CrashSafeSaveTest = SaveTest;

TEST_F(CrashSafeSaveTest, KillingTheProcessMidSaveLeavesAWholeFile) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "needs fork, which node has not";
#endif
  constexpr int kKills = 150;
  const auto seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> pauseUs(0, 3000);

  // Puts a valid file in place before the first child loads it.
  DataMgr::Inst().SaveGame();
  DataMgr::destroy();
  std::int64_t lastScore = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      saveForever(ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so if the child dies early, read returns 0 instead
    // of waiting forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the saving child died early";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

    PlayerData data;
    std::string why;
    ASSERT_TRUE(readable(ReadBytes(DataMgr::pdFile()), data, why)) << "kill " << kill << ": " << why;
    // Strictly greater holds because each child finished at least one save before it was killed.
    ASSERT_GT(data.gameData.score, lastScore) << "kill " << kill << ": the file went back";
    lastScore = data.gameData.score;
  }
  RecordProperty("saves", static_cast<int>(lastScore));
  DataMgr::destroy();
  EXPECT_EQ(DataMgr::Inst().GameData().score, lastScore);
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(fs::exists(bad(DataMgr::pdFile())));
}

}  // namespace
