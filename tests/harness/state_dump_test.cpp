#include "harness/state_dump.h"

#include <gtest/gtest.h>

#include "app/scratch_dir.h"

#include <filesystem>
#include <fstream>

#include "engine/state_report.h"
#include "save/save_status.h"
#include "platform/platform_helper.h"
#include "sound/sound_mgr.h"

namespace {

struct Plain : eng::Screen {
  using eng::Screen::Screen;
};

// Knows some of the keys, and one more of its own.
struct Reporting : eng::Screen, eng::StateReport {
  using eng::Screen::Screen;
  void ReportState(nlohmann::ordered_json& out) const override {
    out["gameState"] = "NOR";
    out["coin"] = 350;
    out["openDialogs"] = {"GotDiag"};
    out["grid"][3] = 2;
    out["extra"] = true;
  }
};

struct StateDumpTest : ::testing::Test {
  eng::World world;
  void show(const char* name) {
    world.screens.Load(name);
    world.Frame(0.01f);
  }
  void SetUp() override {
    world.screens.Register("Plain", [](eng::World& w) { return std::make_unique<Plain>(w); });
    world.screens.Register("Reporting", [](eng::World& w) { return std::make_unique<Reporting>(w); });
  }
};

}  // namespace

TEST_F(StateDumpTest, EveryKeyHasADefaultAndTheScreenOverwritesWhatItKnows) {
  show("Plain");
  world.clock.SetTimeScale(0);
  const nlohmann::json plain = DumpState(world);
  EXPECT_EQ(plain["screen"], "Plain");
  EXPECT_EQ(plain["gameState"], "PREPARE");
  EXPECT_EQ(plain["fireState"], "PREPARE");
  EXPECT_EQ(plain["pauseCnt"], 0);
  EXPECT_EQ(plain["timeScale"], 0.0);
  EXPECT_EQ(plain["openDialogs"], nlohmann::json::array());
  for (const char* k : {"coin", "score", "scoreShown", "scoreBest"}) EXPECT_EQ(plain[k], 0) << k;
  EXPECT_EQ(plain["soundOn"], true) << "no sound manager: nothing muted it";
  {
    SoundMgr& sound = SoundMgr::Create(world.Audio());
    sound.muteOn(true);
    EXPECT_EQ(DumpState(world)["soundOn"], false);
    sound.muteOn(false);
    EXPECT_EQ(DumpState(world)["soundOn"], true);
    SoundMgr::destroy();
  }
  EXPECT_EQ(plain["props"], nlohmann::json::object());
  EXPECT_EQ(plain["fireQueue"], nlohmann::json::array());
  ASSERT_EQ(plain["grid"].size(), 54u);
  EXPECT_EQ(plain["saveFailing"], false);
  EXPECT_EQ(plain["saveNotice"], "none");
  SaveStatus::ReportWrite("pd.dat", false, "No space left on device");
  EXPECT_EQ(DumpState(world)["saveFailing"], true);
  EXPECT_EQ(DumpState(world)["saveNotice"], "savingFails");
  SaveStatus::ReportUnread("pd.dat", "there but could not be read");
  EXPECT_EQ(DumpState(world)["saveNotice"], "storedGameUnread");
  SaveStatus::ReportWrite("pd.dat", true, "");
  EXPECT_EQ(DumpState(world)["saveFailing"], false);
  EXPECT_EQ(DumpState(world)["saveNotice"], "none");
  external::PlatformHelper::instance().display().Set(540, 960, {0, 30, 540, 880});
  EXPECT_EQ(DumpState(world)["safeArea"], nlohmann::ordered_json({{"x", 0}, {"y", 30}, {"width", 540}, {"height", 880}}));
  external::PlatformHelper::destroy();

  show("Reporting");
  const nlohmann::json r = DumpState(world);
  EXPECT_EQ(r["screen"], "Reporting");
  EXPECT_EQ(r["gameState"], "NOR");
  EXPECT_EQ(r["fireState"], "PREPARE");
  EXPECT_EQ(r["coin"], 350);
  EXPECT_EQ(r["openDialogs"], nlohmann::json({"GotDiag"}));
  EXPECT_EQ(r["grid"].size(), 54u);
  EXPECT_EQ(r["grid"][3], 2);
  EXPECT_EQ(r["extra"], true);
}

TEST_F(StateDumpTest, TheFileHoldsOneObjectAndAFailedWriteSaysWhy) {
  show("Reporting");
  const auto dir = ScratchDir() / "mw_state_dump_test";
  std::filesystem::remove_all(dir);
  std::string error;
  ASSERT_TRUE(WriteStateDump(world, (dir / "state.json").string(), error)) << error;
  std::ifstream in(dir / "state.json");
  EXPECT_EQ(nlohmann::ordered_json::parse(in), DumpState(world));

  // A folder where the file should be cannot be replaced.
  std::filesystem::create_directories(dir / "taken");
  std::ofstream(dir / "taken" / "x") << "x";
  EXPECT_FALSE(WriteStateDump(world, (dir / "taken").string(), error));
  EXPECT_NE(error.find("taken"), std::string::npos) << error;
  // Nor is a device or a link: /dev/null stays a device, the link's target is not made.
  EXPECT_FALSE(WriteStateDump(world, "/dev/null", error));
  EXPECT_NE(error.find("is a device"), std::string::npos) << error;
  std::filesystem::create_symlink(dir / "elsewhere.json", dir / "link.json");
  EXPECT_FALSE(WriteStateDump(world, (dir / "link.json").string(), error));
  EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.json"));
}
