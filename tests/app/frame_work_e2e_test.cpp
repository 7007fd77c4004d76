// End to end: a minute of real play makes no glyph and paints no picture in any frame of
// play. A screen's load makes what its labels, dialogs and block faces may show; a frame
// that had to make one would be the frame a player feels (a first "+N", a dialog's title
// in a new size, a reward's picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "e2e_run.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "scratch_dir.h"

namespace fs = std::filesystem;

TEST(FrameWorkEndToEnd, AMinuteOfPlayWithRewardsAndTheEndMakesNothingInAFrameOfPlay) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = ScratchDir() / "frame_work";
  fs::remove_all(dir);
  fs::create_directories(dir / "pdf");
  PlayerData data;
  data.guided = true;  // a fresh game past the lesson
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(data), "test"));

  // A shot every four seconds across the wall, and three seconds after each a tap where
  // the reward dialog's claim and the end dialog's restart stand. On seed 7 this game
  // merges a 256 and a 512 (two reward dialogs, counters and "+N" pop-ups) and ends at
  // about 59 s; the tap restarts it.
  std::string script;
  for (int t = 2, i = 0; t < 64; t += 4, ++i) {
    const int x = 150 + (i * 97) % 240, y = 480 + (i * 53) % 160;
    script += std::to_string(t) + ".0 down 270 560\n" + std::to_string(t) + ".1 move " + std::to_string(x) + " " +
              std::to_string(y) + "\n" + std::to_string(t) + ".3 up " + std::to_string(x) + " " + std::to_string(y) +
              "\n" + std::to_string(t + 3) + ".3 down 330 695\n" + std::to_string(t + 3) + ".4 up 330 695\n";
  }
  const fs::path scriptFile = dir / "script.txt";
  std::ofstream(scriptFile) << script;
  // Drawing switched off: the frames' work is what is counted, not the pixels.
  const std::string cmd = e2e::UnderXvfb("'" MERGEWALL_BINARY "' --log --window 540x960 --seed 7 --frame-step 0.0166667 "
                                         "--data-dir '" + dir.string() + "' --script '" + scriptFile.string() +
                                             "' --quit-after 66",
                                         "GALLIUM_NOOP=1 LP_NUM_THREADS=0");
  const e2e::Run run = e2e::RunCommand(cmd, dir / "log.txt", dir);
  ASSERT_EQ(run.exitCode, 0) << run.log;

  EXPECT_NE(run.log.find("GameEnd.Show"), std::string::npos) << "the game did not end: the script no longer plays it";
  std::smatch made;
  ASSERT_TRUE(std::regex_search(run.log, made, std::regex("glyphs and pictures made in frames of play after warm-up: (\\d+)")))
      << run.log;
  EXPECT_EQ(made[1].str(), "0") << "a label, dialog or face showed something its screen's load did not make ready "
                             "(eng::Label::alsoShows, eng::Image::alsoShows)";
}
