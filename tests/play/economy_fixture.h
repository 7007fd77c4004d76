#pragma once
// The economy on a fake HUD and a fake fire queue, with the player record in a private
// folder. Kill() drops the store as an app kill would; the next call reads the file.
#include <deque>
#include <memory>
#include <vector>

#include "play/economy.h"
#include "play/igame_ui.h"
#include "save/data_mgr.h"
#include "save/save_fixture.h"

// What the economy asked of the HUD, and the reward claims it handed over.
struct FakeHud final : IGameUI {
  struct Got {
    GotDiagType gotType;
    std::int32_t blockType;
    CallbackBool claim;
    std::vector<std::int32_t> types;
  };
  std::int32_t coin = -1, bomb = -1, hori = -1, vert = -1;
  std::int64_t score = -1, best = -1;
  int coinUpdates = 0, scoreUpdates = 0, bestUpdates = 0, shows = 0;
  std::vector<Got> got;

  void _UpdateBtnState(bool) override {}
  void UpdateCoin(std::int32_t value, bool) override { coin = value, ++coinUpdates; }
  void UpdateScore(std::int64_t value, bool) override { score = value, ++scoreUpdates; }
  void UpdateScoreBest(std::int64_t value, bool) override { best = value, ++bestUpdates; }
  void UpdateBombCnt(std::int32_t value) override { bomb = value; }
  void UpdateHoriCnt(std::int32_t value) override { hori = value; }
  void UpdateVertCnt(std::int32_t value) override { vert = value; }
  void Enter() override {}
  void ShowEnd(Callback) override {}
  void AddGotDiag(GotDiagType gotType, std::int32_t blockType, CallbackBool callback,
                  std::vector<std::int32_t> types) override {
    got.push_back({gotType, blockType, std::move(callback), std::move(types)});
  }
  void ShowGotDiag(Callback callback) override {
    ++shows;
    if (callback) callback();
  }
  void _ConfirmGotDiagEmpty() override {}
  glm::vec3 CoinPosition() const override { return {}; }
  bool HasGuide() const override { return false; }
};

// The session's fire queue: current, next, spare and the pending types; a change puts
// the new type first and keeps every other one, and a flushed change saves the queue.
struct FakeQueue {
  std::vector<int> shown{3, 1, 4};  // current, next, spare
  std::deque<int> pending;
  int saves = 0;

  void ChangeFireType(int blockType, bool flush) {
    pending.push_front(shown[2]);
    shown = {blockType, shown[0], shown[1]};
    auto& game = DataMgr::Inst().GameData();
    game.fireNums.assign(shown.begin(), shown.end());
    game.fireNums.insert(game.fireNums.end(), pending.begin(), pending.end());
    if (flush) DataMgr::Inst().SaveGame();
    saves += flush;
  }
};

class EconomyTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    Make();
  }
  // A new economy on the current record, as a new game screen builds one.
  void Make() {
    economy = std::make_unique<GameEconomy>([this](int t, bool flush) { queue.ChangeFireType(t, flush); },
                                             [] () -> DataMgr& { return DataMgr::Inst(); });
    economy->SetGameUI(&hud);
    Reload();
  }
  // The mirrors and counters read again from the record, as at the start of a game.
  void Reload() {
    economy->Load();
    economy->ShowCounters();
  }
  void SetCoins(std::int32_t coins) {
    DataMgr::Inst().data.coin = coins;
    DataMgr::Inst().SaveGame();
    Reload();
  }
  // The record as the file holds it: the store is dropped and read again.
  PlayerData Kill() {
    DataMgr::destroy();
    return DataMgr::Inst().data;
  }
  bool Saved() const { return fs::exists(DataMgr::pdFile()); }

  FakeHud hud;
  FakeQueue queue;
  std::unique_ptr<GameEconomy> economy;
};
