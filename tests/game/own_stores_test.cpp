// A game played on stores and adverts of its own, as a tool or a second game in one
// process would play it: the process's stores, advertising facade and sound manager
// never come to be, and everything the game writes lands in the test's own folder.
#include <memory>

#include "game/game_fixture.h"
#include "game/services.h"
#include "save/store_paths.h"
#include "sound/sound_mgr.h"

namespace {

class OwnStoresTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    AdsHelper::destroy();  // the fixture's facade: this game brings its own
    ads = nullptr;
    dir = PrivateDataDir() / "own stores";
    record = std::make_unique<DataMgr>(StorePaths{dir, dir / "pd.dat"});
    record->data.coin = 321;
    record->data.guided = true;
    record->SaveGame();
    counters = std::make_unique<AdsDataMgr>(StorePaths{dir, dir / "ads.dat"});
    auto provider = std::make_unique<ScriptedAds>();
    ownAds = provider.get();
    ownAds->interstitialReady = false;
    facade = std::make_unique<AdsHelper>(std::move(provider));
    world->screens.Register(GameScreen::kName, [this](eng::World& w) {
      const Stores stores{[this]() -> DataMgr& { return *record; }, [this]() -> AdsDataMgr& { return *counters; },
                          [this] {
                            record->Reset();
                            counters->Reset();
                          }};
      return std::make_unique<GameScreen>(w, game::Services{stores, *facade});
    });
  }

  PlayerData ownRecordOnDisk() const {
    PlayerData data;
    LoadRecord(dir / "pd.dat", "test", [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
    return data;
  }
  // Loads the screen (unless a restart asked for it already) and plays the entrance.
  GameScreen& loadOwn(bool request = true) {
    if (request) world->screens.Load(GameScreen::kName);
    world->Frame(0);
    screen = dynamic_cast<GameScreen*>(world->screens.Current());
    Run(0.6f);
    return *screen;
  }

  fs::path dir;
  std::unique_ptr<DataMgr> record;
  std::unique_ptr<AdsDataMgr> counters;
  std::unique_ptr<AdsHelper> facade;  // outlives the screens, which borrow it
  ScriptedAds* ownAds = nullptr;
};

TEST_F(OwnStoresTest, AGamePlayedOnItsOwnStoresTouchesNoProcessInstance) {
  loadOwn();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(c().Coin(), 321) << "the game reads the record it was handed";
  Shoot(13);
  ASSERT_GE(RunUntilSettled(), 0);
  EXPECT_EQ(ownRecordOnDisk().gameData.grids, wall().Grid().gridType) << "the shot is saved in the own folder";
  EXPECT_EQ(ownRecordOnDisk().gameData.fireNums, c().FireQueue());

  // The HUD's moments count in the counters it was handed, and its restart empties the
  // game in the record it was handed.
  screen->Hud().ShowIntersAds(IntersAdsType::RESTART, {});
  EXPECT_EQ(counters->GetIntersTimes(IntersAdsType::RESTART), 1);
  screen->Hud().RestartGame();
  EXPECT_TRUE(ownRecordOnDisk().gameData.grids.empty());
  loadOwn(false);
  EXPECT_EQ(c().Score(), 0);
  EXPECT_TRUE(wall().Started());

  EXPECT_FALSE(DataMgr::Built());
  EXPECT_FALSE(AdsDataMgr::Built());
  EXPECT_FALSE(AdsHelper::Built());
  EXPECT_EQ(SoundMgr::instance(), nullptr);
  EXPECT_FALSE(fs::exists(DataMgr::pdFile())) << "nothing is written where the process keeps its record";
  // The sound facade is still the process's: with no manager made, effects are skipped
  // (and said so); nothing else went wrong.
  for (const std::string& e : errors)
    if (e.find("no SoundMgr registered") == std::string::npos) ADD_FAILURE() << e;
}

}  // namespace
