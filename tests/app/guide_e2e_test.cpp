// End to end: the real binary under Xvfb on a fresh data folder starts with the
// tutorial; a release on the demonstration's first cell flies back, a drag along the
// hand plays the first step at each desktop size, and the record holds it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include "scratch_dir.h"
#include "e2e_run.h"


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "save/player_data.h"
#include "save/record_file.h"

namespace fs = std::filesystem;

namespace {

fs::path freshDir(const std::string& name) {
  const fs::path dir = ScratchDir() / ("mw_guide_e2e_" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

nlohmann::json readState(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in, nullptr, false);
}

PlayerData readRecord(const fs::path& dir) {
  PlayerData data;
  (void)LoadRecord(dir / "pdf" / "pd.dat", "test",
                   [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  return data;
}

// Near-white pixels in a rectangle of the picture (rows from the top).
int whitePixels(const fs::path& png, int x0, int y0, int x1, int y1) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px(stbi_load(png.string().c_str(), &w, &h, &n, 3),
                                                               stbi_image_free);
  if (!px) return -1;
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
    for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
      const unsigned char* q = px.get() + (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
      count += q[0] > 215 && q[1] > 215 && q[2] > 215;
    }
  return count;
}

const std::vector<int> kLevel = [] {
  std::vector<int> cells(54, -1);
  const int rows[18] = {4, 0, 5, 4, 2, 3, 10003, 1, 2, 3, 5, 0, 4, 3, 0, 2, 1, 4};
  std::copy(std::begin(rows), std::end(rows), cells.begin());
  return cells;
}();

}  // namespace

TEST(GuideEndToEnd, AFreshFolderShowsTheFirstStepAtThreeSeconds) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = freshDir("first");
  ASSERT_EQ(e2e::RunGame(MERGEWALL_BINARY, dir, "", 3.5f,
                    "--screenshot 3:'" + (dir / "guide.png").string() + "' --dump-state '" +
                        (dir / "state.json").string() + "'"),
            0)
      << "see " << dir / "log.txt";
  const nlohmann::json state = readState(dir / "state.json");
  EXPECT_EQ(state.value("grid", std::vector<int>{}), kLevel);
  EXPECT_EQ(state.value("fireQueue", std::vector<int>{}), (std::vector<int>{3, 0, 10003}));
  ASSERT_TRUE(state.contains("guide"));
  const nlohmann::json& guide = state["guide"];
  EXPECT_TRUE(guide.value("running", false));
  EXPECT_EQ(guide.value("step", -1), 1);
  EXPECT_TRUE(guide.value("shown", false));
  EXPECT_TRUE(guide.value("canTouch", false));
  EXPECT_EQ(guide.value("target", -2), 9);
  EXPECT_EQ(state.value("aimCell", -2), -1) << "no finger, no aim";
  EXPECT_EQ(guide.value("text", ""), "Move to aim.\nLet go to shoot.\nThe same numbers can be merged.");
  // The step's text is drawn on its panel below the score bar.
  EXPECT_GT(whitePixels(dir / "guide.png", 40, 125, 500, 265), 300) << "no text on the panel";
  EXPECT_FALSE(readRecord(dir).guided);
}

TEST(GuideEndToEnd, AFingerHeldDownReportsTheCellItsReleaseWouldFireAt) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = freshDir("held");
  // The aim starts on the demonstration's first cell and a finger at rest does not move it.
  ASSERT_EQ(e2e::RunGame(MERGEWALL_BINARY, dir, "3.0 down 270 560\n", 3.5f, "--dump-state '" + (dir / "state.json").string() + "'"), 0)
      << "see " << dir / "log.txt";
  const nlohmann::json state = readState(dir / "state.json");
  EXPECT_TRUE(state.value("targeting", false));
  EXPECT_EQ(state.value("aimCell", -2), 8);
}

// A window of each desktop size, on a screen that holds it.
struct Window {
  int width, height;
};

class GuideByHandEndToEnd : public ::testing::TestWithParam<Window> {};

TEST_P(GuideByHandEndToEnd, AReleaseOnTheFirstCellFliesBackAndADragAlongTheHandPlaysStepOne) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Window w = GetParam();
  const std::string size = std::to_string(w.width) + "x" + std::to_string(w.height);
  const std::string window = "--window " + size, screen = "1200x2000x24";
  // Where the hand shows the drag, from the game's own report (window pixels, top down).
  const fs::path probe = freshDir("hand_" + size);
  ASSERT_EQ(e2e::RunGame(MERGEWALL_BINARY, probe, "", 3.5f, window + " --dump-state '" + (probe / "state.json").string() + "'",
                         screen),
            0)
      << "see " << probe / "log.txt";
  const nlohmann::json hand = readState(probe / "state.json")["guide"].value("hand", nlohmann::json::object());
  ASSERT_TRUE(hand.contains("from") && hand.contains("to")) << "no hand in the state";
  const float fx = hand["from"]["x"], fy = hand["from"]["y"], tx = hand["to"]["x"], ty = hand["to"]["y"];
  const auto at = [](float x, float y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; };

  const fs::path dir = freshDir("step_" + size);
  // A release where the finger went down flies back. Then the finger on the hand, drawn
  // along its path in a third of a second, one move a frame (each timed in the middle of
  // its frame), a rest, and the lift.
  std::string script = "1.0 down " + at(fx, fy) + "1.2 up " + at(fx, fy) + "3.0 down " + at(fx, fy);
  for (int i = 1; i <= 20; ++i)
    script += std::to_string(3.0 + (i + 0.5) / 60.0) + " move " + at(fx + (tx - fx) * i / 20, fy + (ty - fy) * i / 20);
  script += "3.6 up " + at(tx, ty);
  ASSERT_EQ(e2e::RunGame(MERGEWALL_BINARY, dir, script, 9, window + " --dump-state '" + (dir / "state.json").string() + "'",
                         screen),
            0)
      << "see " << dir / "log.txt";
  const nlohmann::json state = readState(dir / "state.json");
  ASSERT_TRUE(state.contains("guide"));
  EXPECT_EQ(state["guide"].value("step", -1), 2);
  const PlayerData after = readRecord(dir);
  EXPECT_FALSE(after.guided);
  EXPECT_EQ(after.gameData.score, 252);
  std::vector<int> wall(54, -1);
  const int rows[24] = {5, 1, 4, 3, 4, 5, 4, 2, -1, 6, 2, 3, 10003, 3, -1, 3, 5, 0, 4, -1, -1, -1, 1, 4};
  std::copy(std::begin(rows), std::end(rows), wall.begin());
  EXPECT_EQ(after.gameData.grids, wall);
  EXPECT_EQ(state.value("fireQueue", std::vector<int>{}), (std::vector<int>{0, 10003, 10003}));
}

INSTANTIATE_TEST_SUITE_P(DesktopSizes, GuideByHandEndToEnd, ::testing::Values(Window{360, 640}, Window{540, 960}, Window{1080, 1920}),
                         [](const auto& info) { return std::to_string(info.param.width) + "x" + std::to_string(info.param.height); });
