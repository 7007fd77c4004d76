// End to end: each dialog in a real window under Xvfb, pressed by widget path through
// the desktop's own input path, with the state left behind read back from the dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/build_config.h"
#include "platform/channel.h"
#include "app/e2e_run.h"

namespace fs = std::filesystem;

namespace {

struct Case {
  const char* name;
  const char* show;
  std::vector<std::string> script;  // "T click PATH" lines
  double quitAfter;
  int status;                 // the exit code
  int coin;                   // left in the stand-in game (it starts with 150)
  std::vector<int> props;     // bombs, row clears, column clears (it starts with 1, 0, 3)
  int urls;                   // privacy pages asked for
  std::string options = {};   // more of the preview's options
  bool noNetwork = false;     // needs a build without an advert network
};

TEST(DialogEndToEnd, EachDialogAnswersItsButtonsAndLeavesTheGameRunning) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
  const std::vector<Case> cases = {
      {"privacy", "settings",
       {"1.3 click GameUI/SettingLayer/privacy", "1.6 click GameUI/SettingLayer/resume"}, 2.4, 0, 150, {1, 0, 3}, 1},
      {"buy_short", "prop", {"1.3 click GameUI/PropDiag/buy", "2.0 click GameUI/CoinDiag/continue"}, 2.8, 0, 150,
       {1, 0, 3}, 0},
      // Through the stand-in network, which has a video ready 0.2 s after the start.
      {"coin_video", "coin", {"1.3 click GameUI/CoinDiag/ads"}, 5.5, 0, 250, {1, 0, 3}, 0, "--ads reward=earn,load=0.2"},
      {"prop_video", "prop", {"1.3 click GameUI/PropDiag/ads"}, 5.5, 0, 150, {1, 2, 3}, 0, "--ads reward=earn,load=0.2"},
      // Without an advert network no dialog has a video button: pressing one stops the run.
      // (Builds with debug features always have the stand-in.)
      {"coin_no_network", "coin", {"1.3 click GameUI/CoinDiag/ads"}, 2.4, 2, 150, {1, 0, 3}, 0, "", true},
      {"prop_no_network", "prop", {"1.3 click GameUI/PropDiag/ads"}, 2.4, 2, 150, {1, 0, 3}, 0, "", true},
      {"revive_no_network", "end", {"1.6 click GameUI/GameEnd/revive_ads"}, 2.4, 2, 150, {1, 0, 3}, 0, "", true},
      {"double_no_network", "reward", {"1.6 click GameUI/GotDiag/double"}, 2.4, 2, 150, {1, 0, 3}, 0, "", true},
      // 150 coins: the coin revive is off, and pressing it stops the run.
      {"revive_short", "end", {"1.6 click GameUI/GameEnd/revive_coin"}, 2.4, 2, 150, {1, 0, 3}, 0},
      {"goal_tap", "goal", {"1.3 click GameUI/PrepareLayer/bg"}, 2.2, 0, 150, {1, 0, 3}, 0},
  };
  for (const Case& c : cases) {
    if (c.noNetwork && build_config::debugFeatures) continue;
    SCOPED_TRACE(c.name);
    // A folder per process: other checkouts may run the same test at the same time.
    const fs::path dir =
        fs::temp_directory_path() / ("mw_dialog_e2e_" + std::string(c.name) + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::ofstream script(dir / "script.txt");
    for (const std::string& line : c.script) script << line << "\n";
    script.close();
    // Fixed frames: the script's times are the game's own, however slowly a loaded
    // machine or a sanitizer build draws them.
    const std::string cmd =
        e2e::UnderXvfb("'" + std::string(DIALOG_PREVIEW_BINARY) + "' --show " +
                       c.show + " " + c.options + " --frame-step 0.0166667 --data-dir '" +
                       (dir / "data").string() + "' --script '" +
                       (dir / "script.txt").string() + "' --url-log '" +
                       (dir / "urls.txt").string() + "' --dump-state '" +
                       (dir / "state.json").string() + "' --quit-after " +
                       std::to_string(c.quitAfter)) +
        " >'" + (dir / "log.txt").string() + "' 2>&1";
    const int status = e2e::ExitStatus(cmd, dir / "data");
    ASSERT_EQ(status, c.status) << e2e::ReadFile(dir / "log.txt");
    if (c.status != 0) {
      fs::remove_all(dir);
      continue;
    }
    const nlohmann::json state = nlohmann::json::parse(e2e::ReadFile(dir / "state.json"), nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << e2e::ReadFile(dir / "state.json");
    EXPECT_EQ(state.value("pauseCnt", -1), 0);
    EXPECT_EQ(state.value("timeScale", -1.0), 1.0);
    EXPECT_EQ(state["openDialogs"], nlohmann::json::array());
    EXPECT_EQ(state.value("coin", -1), c.coin);
    EXPECT_EQ(state["props"], nlohmann::json(c.props));
    std::vector<std::string> urls;
    std::ifstream in(dir / "urls.txt");
    for (std::string line; std::getline(in, line);) urls.push_back(line);
    EXPECT_EQ(urls, std::vector<std::string>(static_cast<std::size_t>(c.urls), Channel::privacyUrl()));
    if (!HasFailure()) fs::remove_all(dir);
  }
}

}  // namespace
