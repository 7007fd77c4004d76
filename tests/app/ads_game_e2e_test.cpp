// End to end: the real binary under Xvfb plays a game whose flows ask for adverts, with
// --ads choosing how the desktop stand-in ends them; the records the run leaves in its
// data folder (pdf/pd.dat, pdf/ads.dat) are read back. A build without the game screen
// has nothing to play here and skips.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "after_splash.h"
#include "e2e_run.h"
#include "scratch_dir.h"
#include "save/ads_data.h"
#include "save/ads_data_mgr.h"
#include "save/inters_pacing.h"
#include "save/player_data.h"
#include "save/record_file.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const fs::path dir = ScratchDir() / ("mw_ads_game_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir / "pdf");
  return dir;
}

template <class T, class Read>
T readRecord(const fs::path& file, Read read) {
  T data;
  (void)LoadRecord(file, "test", [&](const Json& json, std::string& why) { return read(json, data, why); });
  return data;
}
PlayerData readPlayer(const fs::path& dir) { return readRecord<PlayerData>(dir / "pdf" / "pd.dat", ReadPlayerData); }
AdsData readCounters(const fs::path& dir) { return readRecord<AdsData>(dir / "pdf" / "ads.dat", ReadAdsData); }

// Column 0 eight high with blocks that never merge: the next shot's rise reaches the top
// row and the end dialog opens.
PlayerData oneRiseFromTheLine() {
  PlayerData data;
  data.guided = true;
  data.coin = 250;
  data.gameData.grids.assign(54, -1);
  for (int row = 0; row < 8; ++row) data.gameData.grids[std::size_t(row) * 6] = row % 2;
  data.gameData.grids[1] = 10003;
  data.gameData.fireNums = {2, 3, 4};
  return data;
}

// A drag on the game area and the release; the end dialog is up by 4.5 s.
const char* kShot = "1.0 down 270 560\n1.1 move 272 562\n1.2 move 270 560\n1.3 up 270 560\n";

// Runs the game in `dir` on fixed frames with `ads` as --ads; a screenshot "shot.png" at
// `shotAt`; the state at exit in "state.json".
// Times count from the game screen's start, after the splash.
int runGame(const fs::path& dir, const std::string& ads, const std::string& script, double shotAt, double quitAfter) {
  std::ofstream(dir / "script.txt") << Shifted(script);
  shotAt += kGameFrom;
  quitAfter += kGameFrom;
  const auto at = [&](const char* file) { return "'" + (dir / file).string() + "'"; };
  const std::string cmd =
      e2e::UnderXvfb("'" + std::string(MERGEWALL_BINARY) +
                     "' --window 540x960 --seed 7 --frame-step 0.0166667" +
                     " --data-dir " + at("") + " --ads '" + ads +
                     "' --script " + at("script.txt") + " --screenshot " +
                     std::to_string(shotAt) + ":" + at("shot.png") +
                     " --quit-after " + std::to_string(quitAfter) +
                     " --dump-state " + at("state.json")) +
      " >" + at("log.txt") + " 2>&1";
  return e2e::ExitStatus(cmd, dir);
}

nlohmann::json readState(const fs::path& dir) {
  std::ifstream in(dir / "state.json");
  return nlohmann::json::parse(in, nullptr, false);
}

std::string logOf(const fs::path& dir) {
  std::ifstream in(dir / "log.txt");
  return {std::istreambuf_iterator<char>(in), {}};
}

// The placeholder's backdrop darkens the whole window: the brightest pixel of a band
// across the middle of the wall, away from the placeholder's texts, stays dim.
bool coveredByThePlaceholder(const fs::path& png) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px(stbi_load(png.string().c_str(), &w, &h, &n, 3),
                                                                stbi_image_free);
  if (!px) return false;
  int brightest = 0;
  for (int y = h * 3 / 4; y < h * 3 / 4 + 20; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c)
        brightest = std::max<int>(brightest, px.get()[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + c]);
  return brightest < 90;
}

// Whether this build starts on the game screen: one short run, asked once.
bool haveTheGame() {
  static const bool have = [] {
    const fs::path dir = freshDir("probe");
    if (runGame(dir, "load=0", "", 0.01, 0.05) != 0) return false;
    return readState(dir).value("screen", "") == "Game";
  }();
  return have;
}

#define SKIP_WITHOUT_THE_GAME()                                                                   \
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";  \
  if (!haveTheGame()) GTEST_SKIP() << "this build has no game screen to play"

struct ReviveCase {
  const char* name;
  const char* ads;
  bool revived;
};
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

class AdsGameRevive : public ::testing::TestWithParam<ReviveCase> {};

// The end dialog's video revive: watched, the wall is pushed back and play goes on with
// the coins untouched; skipped, the dialog stays open over the paused game.
TEST_P(AdsGameRevive, AVideoReviveThroughTheStandIn) {
  SKIP_WITHOUT_THE_GAME();
  const ReviveCase& c = GetParam();
  const fs::path dir = freshDir(std::string("revive_") + c.name);
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(oneRiseFromTheLine()), "test"));
  ASSERT_EQ(runGame(dir, c.ads, std::string(kShot) + "5.5 click GameUI/GameEnd/revive_ads\n", 6.5, 10), 0)
      << logOf(dir);
  const nlohmann::json state = readState(dir);
  EXPECT_TRUE(coveredByThePlaceholder(dir / "shot.png")) << "the video covers the game at 6.5 s";
  const PlayerData after = readPlayer(dir);
  EXPECT_EQ(after.coin, 250) << "a video revive costs no coins";
  EXPECT_EQ(state.value("coin", -1), 250);
  if (c.revived) {
    EXPECT_EQ(state.value("gameState", ""), "NOR");
    EXPECT_EQ(state.value("pauseCnt", -1), 0);
    EXPECT_EQ(state.value("timeScale", -1.0), 1.0);
    EXPECT_EQ(state.value("openDialogs", std::vector<std::string>{"?"}), std::vector<std::string>{});
    EXPECT_EQ(after.gameData.revive, 1);
    EXPECT_FALSE(after.gameData.end);
    ASSERT_EQ(after.gameData.grids.size(), 54u);
    EXPECT_TRUE(std::all_of(after.gameData.grids.begin() + 6, after.gameData.grids.end(), [](int t) { return t == -1; }))
        << "rows 1 to 8 empty";
  } else {
    EXPECT_EQ(state.value("gameState", ""), "END");
    EXPECT_EQ(state.value("openDialogs", std::vector<std::string>{}), std::vector<std::string>{"GameEnd"});
    EXPECT_EQ(state.value("pauseCnt", -1), 1) << "the end dialog's own pause, nothing more";
    EXPECT_EQ(after.gameData.revive, 0);
  }
}

const ReviveCase kRevives[] = {
    {"earn", "reward=earn,load=0.2", true},
    {"skip", "reward=skip,load=0.2", false},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsGameRevive, ::testing::ValuesIn(kRevives),
                         [](const ::testing::TestParamInfo<ReviveCase>& info) { return std::string(info.param.name); });

// The end dialog's restart with the restart counter one short of due: the interstitial
// covers the window, then a new game starts and the counter is back at 0. One short of
// that, the restart is at once and only counted; so it is when the due interstitial
// fails to show, and the moment stays due.
TEST(AdsGameRestart, ARestartWithAnInterstitialDueShowsThePlaceholderThenANewGame) {
  SKIP_WITHOUT_THE_GAME();
  struct Case {
    const char* name;
    std::int32_t counted;  // restarts counted before this one
    const char* ads;
    bool shown;
    std::int32_t after;
  };
  for (const Case c : {Case{"due", 5, "load=0.2", true, 0}, Case{"not_due", 3, "load=0.2", false, 4},
                       Case{"due_fail_show", 5, "load=0.2,inters=fail-show", false, 6}}) {
    SCOPED_TRACE(c.name);
    const fs::path dir = freshDir(std::string("restart_") + c.name);
    const PlayerData before = oneRiseFromTheLine();
    ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(before), "test"));
    AdsData counters;
    counters.intersRSTimes = c.counted;
    ASSERT_TRUE(SaveRecord(dir / "pdf" / "ads.dat", ToJson(counters), "test"));
    ASSERT_EQ(runGame(dir, c.ads, std::string(kShot) + "5.5 click GameUI/GameEnd/restart\n", 6.2, 9), 0)
        << logOf(dir);
    const nlohmann::json state = readState(dir);
    EXPECT_EQ(coveredByThePlaceholder(dir / "shot.png"), c.shown);
    EXPECT_EQ(readCounters(dir).intersRSTimes, c.after);
    EXPECT_EQ(state.value("screen", ""), "Game");
    EXPECT_EQ(state.value("gameState", ""), "NOR") << "a new game";
    EXPECT_EQ(state.value("pauseCnt", -1), 0);
    EXPECT_EQ(state.value("openDialogs", std::vector<std::string>{"?"}), std::vector<std::string>{});
    const PlayerData after = readPlayer(dir);
    EXPECT_FALSE(after.gameData.end);
    EXPECT_NE(after.gameData.grids, before.gameData.grids) << "not the ended wall";
  }
}

// The settings layer's restart in the middle of a game, the restart counter one short of
// due: the interstitial covers the window, then a new game starts, the counter at 0.
TEST(AdsGameRestart, ASettingsRestartWithAnInterstitialDueShowsThePlaceholderThenANewGame) {
  SKIP_WITHOUT_THE_GAME();
  const fs::path dir = freshDir("settings_restart");
  PlayerData before = oneRiseFromTheLine();
  before.gameData.grids[2] = 4;  // a game in progress, not at its end
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(before), "test"));
  AdsData counters;
  counters.intersRSTimes = INTERS_RESTART_THRESHOLD;
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "ads.dat", ToJson(counters), "test"));
  ASSERT_EQ(runGame(dir, "load=0.2", "1.0 click GameUI/top/setting\n1.8 click GameUI/SettingLayer/restart\n", 2.8, 6),
            0)
      << logOf(dir);
  const nlohmann::json state = readState(dir);
  EXPECT_TRUE(coveredByThePlaceholder(dir / "shot.png"));
  EXPECT_EQ(readCounters(dir).intersRSTimes, 0);
  EXPECT_EQ(state.value("gameState", ""), "NOR");
  EXPECT_EQ(state.value("pauseCnt", -1), 0);
  EXPECT_EQ(state.value("openDialogs", std::vector<std::string>{"?"}), std::vector<std::string>{});
  EXPECT_NE(state.value("grid", std::vector<int>{}), before.gameData.grids) << "a new game";
  EXPECT_NE(readPlayer(dir).gameData.grids, before.gameData.grids);
}

// Checkerboards of 128 and 64 under a fired 128: with this seed the shot's chain makes
// a 1024, whose reward is a bomb, shown in the reward dialog by 3 s.
PlayerData aShotMakesA1024() {
  PlayerData data;
  data.guided = true;
  data.gameData.grids.assign(54, -1);
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 6; ++col) data.gameData.grids[std::size_t(row * 6 + col)] = (row + col) % 2 ? 5 : 6;
  data.gameData.fireNums = {6, 3, 4};
  return data;
}

struct RewardCase {
  const char* name;
  const char* ads;
  const char* button;
  bool covered;               // the placeholder is up at 4.5 s
  int bombProps;              // the doubled bomb: one in the queue, one in stock
  std::int32_t mergeCounted;  // the claim's interstitial moment
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class AdsGameReward : public ::testing::TestWithParam<RewardCase> {};

// Doubling the reward: a watched video adds the second bomb, a skipped or failed one
// leaves the single bomb at the head of the fire queue, and the game is never left
// paused; a claim counts its interstitial moment instead.
TEST_P(AdsGameReward, ARewardDoubledThroughTheStandIn) {
  SKIP_WITHOUT_THE_GAME();
  const RewardCase& c = GetParam();
  const fs::path dir = freshDir(std::string("reward_") + c.name);
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(aShotMakesA1024()), "test"));
  ASSERT_EQ(runGame(dir, c.ads, std::string(kShot) + "3.6 click " + c.button + "\n", 4.5, 7.4), 0) << logOf(dir);
  const nlohmann::json state = readState(dir);
  EXPECT_EQ(coveredByThePlaceholder(dir / "shot.png"), c.covered);
  EXPECT_EQ(state.value("pauseCnt", -1), 0);
  const std::vector<int> queue = state.value("fireQueue", std::vector<int>{});
  ASSERT_FALSE(queue.empty());
  EXPECT_EQ(queue[0], 10101) << "the bomb leads the fire queue: " << state["fireQueue"].dump();
  EXPECT_EQ(state["props"].value("BOMB", -1), c.bombProps);
  const PlayerData saved = readPlayer(dir);
  EXPECT_EQ(saved.bombCnt, c.bombProps) << "the stock was saved";
  EXPECT_EQ(readCounters(dir).intersMGTimes, c.mergeCounted);
}

const RewardCase kRewards[] = {
    {"double_earn", "reward=earn,load=0.2", "GameUI/GotDiag/double", true, 1, 0},
    {"double_skip", "reward=skip,load=0.2", "GameUI/GotDiag/double", true, 0, 0},
    {"double_fail_show", "reward=fail-show,load=0.2", "GameUI/GotDiag/double", false, 0, 0},
    {"claim", "reward=earn,load=0.2", "GameUI/GotDiag/claim", false, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, AdsGameReward, ::testing::ValuesIn(kRewards),
                         [](const ::testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

}  // namespace
