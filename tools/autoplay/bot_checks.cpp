// After every shot and every revive: the checks, and the record of a fault.
#include "bot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "bot_shared.h"
#include "checks.h"
#include "debug/test.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "ground/logger.h"
#include "ground/output_file.h"
#include "play/aiming_target.h"
#include "play/game_controller.h"
#include "probe_json.h"
#include "recording_random.h"
#include "rules/def.h"
#include "rules/xm_types.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/data_path.h"
#include "save/record_file.h"
#include "scene/trail_mgr.h"
#include "ads/ads_helper.h"
#include "lang/lang_utils.h"
#include "engine/waiting_for.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "ui/quest_cmd.h"

namespace fs = std::filesystem;

using namespace bot;

namespace {

// Cells are counted on the raw type codes, so the same helper serves the grid saved before the
// shot and the live one after it.
int countCoins(const std::vector<int>& grid) {
  return static_cast<int>(std::count(grid.begin(), grid.end(), Def::BLOCK_TYPE_COIN));
}

// Coins that entered the wall from the entry row with the refills (the rest only rise).
int filledCoins(const XMGet& get) {
  int n = 0;
  for (const XMMergeFill& stage : get.WallList()) {
    for (const XMMark& m : stage.FillList()) n += m.type == Def::BLOCK_TYPE_COIN && m.from < 0;
  }
  return n;
}


}  // namespace

void Bot::violation(const std::string& what, const Before* before) {
  ++_violations;
  if (!_opt.quiet) std::cerr << "autoplay: violation at shot " << _shots << ", frame " << _frame << ": " << what << "\n";
  if (_firstViolation.empty()) _firstViolation = what;
  if (_violationWritten) return;
  _violationWritten = true;
  nlohmann::ordered_json out;
  out["seed"] = _opt.seed;
  out["frame"] = _frame;
  out["shot"] = _shots;
  out["violation"] = what;
  if (before) {
    nlohmann::ordered_json scenario;
    scenario["grid"] = before->grid;
    scenario["maxTypeGot"] = before->maxTypeGot;
    scenario["draws"] = _random->Draws();
    if (!before->tutorialFill.empty()) scenario["tutorialFill"] = before->tutorialFill;
    scenario["ops"] = nlohmann::ordered_json::array({{{"hit", {before->fireType, before->hits}}}});
    out["scenario"] = scenario;
  }
  if (GameScreen* s = screen(); s && s->Controller().wall().Started()) {
    const Wall& wall = s->Controller().wall();
    if (wall.LastGet()) out["hit"] = toJson(*wall.LastGet());
    nlohmann::ordered_json view = nlohmann::ordered_json::array();
    for (int i = 0; i < Wall::kCells; ++i) {
      const Block* b = wall.BlockAt(i);
      nlohmann::ordered_json cell;
      cell["cell"] = i;
      cell["model"] = wall.Grid()[i];
      cell["shown"] = b ? nlohmann::ordered_json(b->idx()) : nlohmann::ordered_json(nullptr);
      if (b) cell["active"] = b->node().ActiveSelf();
      view.push_back(cell);
    }
    out["view"] = view;
  }
  const fs::path file = (_ownDir ? fs::current_path() : _dir) / "autoplay-violation.json";
  std::string error;
  if (WriteOutputFile(file, out.dump(1) + "\n", error)) {
    if (!_opt.quiet) std::cerr << "autoplay: the fault is written to " << file.string() << "\n";
  } else {
    std::cerr << "autoplay: the fault cannot be written: " << error << "\n";
  }
}

void Bot::afterLanding(const Before& b) {
  const GameController& gc = c();
  const XMGet* get = gc.wall().LastGet();
  const auto disk = RecordOnDisk();
  if (!get || !disk) {
    violation("landing: no hit record, or the record does not load", &b);
    return;
  }
  std::vector<int> owed;
  for (const OwedReward& r : disk->owed) {
    owed.push_back(r.block);
    _typesLanded.push_back(r.type);
  }
  if (owed != checks::EarnedRewards(*get))
    violation("landing: the file owes " + std::to_string(owed.size()) + " rewards, the hit record earned " +
                  std::to_string(checks::EarnedRewards(*get).size()),
              &b);
  if (disk->coin != DataMgr::Inst().Coin() || gc.economy().Dirty())
    violation("landing: coins credited at the landing are not on disk", &b);
  if (disk->gameData.grids != gc.wall().Grid().gridType) violation("landing: the grid on disk is not the hit's", &b);
}

void Bot::afterShot(const Before& b) {
  GameScreen& s = *screen();
  GameController& gc = s.Controller();
  const Wall& wall = gc.wall();
  auto check = [&](const std::string& e) {
    if (!e.empty()) violation(e, &b);
  };
  if (const XMGet* get = wall.LastGet()) {
    ++_stats.hitKinds[ToString(get->ftype)];
    check(checks::RewardsInOrder(*get, _rewardsShown));
    if (_typesShown != _typesLanded)
      check("rewards: the dialog granted other rewards than the landing saved as owed");
    if (get->index != b.hits)
      check("aim: the hit went to cell " + std::to_string(get->index) + ", aimed " + std::to_string(b.cell) +
            ", which fires at " + std::to_string(b.hits));
    if (_plain) {
      const int removed = countCoins(b.grid) + filledCoins(*get) - countCoins(wall.Grid().gridType);
      const int delta = DataMgr::Inst().Coin() - b.coins;
      if (delta != removed + _claimedCoins - b.claimedCoins)
        check("credits: coins moved by " + std::to_string(delta) + ", the hit and claims give " +
              std::to_string(removed + _claimedCoins - b.claimedCoins));
    }
  }
  for (int t : wall.Grid().gridType) {
    if (t >= Def::BLOCK_TYPE_NOR_MIN && t <= Def::BLOCK_TYPE_NOR_MAX) _tally.maxType = std::max(_tally.maxType, t);
  }
  if (_shots == _opt.faultAt) check("made up: --fault-at " + std::to_string(_shots));
  check(checks::ViewEqualsModel(wall));
  check(checks::DiskEqualsModel(gc));
  if (const auto disk = RecordOnDisk(); disk && s.Hud().labelScore().ToValue() != disk->gameData.score)
    check("score: the counter shows " + std::to_string(s.Hud().labelScore().ToValue()) + ", the record holds " +
          std::to_string(disk->gameData.score));
  if (gc.gameState() == GameState::NOR) {
    check(checks::QuietAndReady(s, *_world));
    _stats.peakTweens = std::max(_stats.peakTweens, _world->tweens.Count());
    _stats.peakPending = std::max(_stats.peakPending, _world->scheduler.Pending());
    _stats.peakTrails = std::max(_stats.peakTrails, s.Trails().TrailCount());
  }
  check(checks::MirrorsEqualStore(s));
  if (gc.economy().Dirty()) check("credits: something credited is left unsaved");
  if (const auto disk = RecordOnDisk(); disk && !disk->owed.empty() && gc.gameState() == GameState::NOR)
    check("rewards: " + std::to_string(disk->owed.size()) + " still owed after the dialog closed");
}

// The arguments must be read before the revive is clicked, as answerEnd does, because by now both
// the wall and the record have changed.
void Bot::afterRevive(const std::vector<int>& row0, int revivesBefore) {
  GameController& gc = c();
  const std::vector<int>& grid = gc.wall().Grid().gridType;
  auto check = [&](const std::string& e) {
    if (!e.empty()) violation(e, nullptr);
  };
  // The grid is stored row after row with six cells each, so offset 6 is the first cell of row 1.
  // Row 0 must come through unchanged and everything after it must be -1, the empty code.
  if (!std::all_of(grid.begin() + 6, grid.end(), [](int v) { return v == -1; })) check("revive: rows 1 to 8 are not empty");
  if (!std::equal(row0.begin(), row0.end(), grid.begin())) check("revive: row 0 changed");
  const auto disk = RecordOnDisk();
  if (!disk) check("revive: the record does not load");
  else if (disk->gameData.end) check("revive: the record still says the game ended");
  else if (disk->gameData.revive != revivesBefore + 1) check("revive: the record counts " + std::to_string(disk->gameData.revive) + " revives");
  check(checks::ViewEqualsModel(gc.wall()));
  check(checks::DiskEqualsModel(gc));
  check(checks::QuietAndReady(*screen(), *_world));
  // answerEnd limits coin revives by this count, so a revive adds to it here, after it took place,
  // and not at the click, which a failed video can leave without effect.
  ++_tally.revives;
}
