// The player's hands: aiming, answering dialogs, and the chaos policy's extra moves.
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
#include "play/aim_drag.h"
#include "play/aiming_target.h"
#include "play/game_controller.h"
#include "probe_json.h"
#include "recording_random.h"
#include "rules/def.h"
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

void Bot::answerDialogs() {
  GameScreen* s = screen();
  if (!s || s->Hud().AdvertRunning()) return;
  GotDiag& got = s->Hud().gotDiag();
  if (got.IsOpen()) {
    // The buttons are live only while a reward waits for its answer: one click each.
    const QuestCmd* cmd = got.CurrentCmd();
    if (!cmd) return;
    const bool doubled = _opt.policy == Policy::Chaos && _chaos.Range(0, 3) == 0;
    // Read before the click: its handler may move the dialog on and free the command.
    const std::vector<std::int32_t> types = cmd->RewardTypes();
    const int earnedBy = cmd->BlockType();
    if (!click(doubled ? "GameUI/GotDiag/double" : "GameUI/GotDiag/claim")) return;
    _rewardsShown.push_back(earnedBy);
    _typesShown.insert(_typesShown.end(), types.begin(), types.end());
    for (int t : types) {
      ++_stats.rewards[std::to_string(t)];
      if (!doubled) _claimedCoins += t == Def::BLOCK_TYPE_COIN ? Def::BLOCK_QUESTION_COIN_VALUE : 0;
    }
    if (doubled) _plain = false;
    return;
  }
  if (s->Hud().gameEnd().IsOpen() && s->Controller().gameState() == GameState::END) answerEnd();
}

void Bot::answerEnd() {
  GameController& gc = c();
  const bool rich = gc.Coin() >= Def::REVIVE_COIN;
  const char* choice = GameEnd::RESTART;
  if (_opt.policy == Policy::Chaos) {
    const int roll = _chaos.Range(0, 10);
    if (rich && roll < 4) choice = GameEnd::REVIVE_COIN;
    else if (roll < 7) choice = GameEnd::REVIVE_ADS;
  } else if (rich && _tally.revives < 2) {
    choice = GameEnd::REVIVE_COIN;
  }
  const std::vector<int> row0(gc.wall().Grid().gridType.begin(), gc.wall().Grid().gridType.begin() + 6);
  const int revivesBefore = gc.gameData().revive;
  const std::int64_t score = gc.Score();
  const int maxType = _tally.maxType;
  const std::string path = std::string("GameUI/GameEnd/") + choice;
  if (!click(path.c_str())) return;
  if (std::string_view(choice) == GameEnd::RESTART) {
    nlohmann::ordered_json g;
    g["shots"] = _tally.shots;
    g["score"] = score;
    g["maxType"] = maxType;
    g["revives"] = _tally.revives;
    g["coins"] = _tally.coins;
    print({{"game", g}});
    _stats.AddGame(_tally.shots, score, maxType, _tally.revives, _tally.coins);
    ++_games;
    _tally = {};
    _reviveRow0.clear();
    _revivesBefore = -1;
    return;
  }
  // A video revive may fail and leave the dialog open; the check waits for ready.
  _reviveRow0 = row0;
  _revivesBefore = revivesBefore;
  _reviveSeconds = 0;
}

// Holds at most one pause at a time: while one is open, the call only decides whether to end it.
void Bot::chaosDuringShot(long long framesIn) {
  GameScreen* s = screen();
  if (!s) return;
  GameController& gc = s->Controller();
  // Only the address is compared, so the old controller is never touched after a restart.
  if (_pauses > 0 && _pausedOn != &gc) {
    _pauses = 0;  // a restart dropped every pause with the old screen
    return;
  }
  if (_pauses > 0) {
    // _resumeAt counts frames of the shot in which the pause began. Frame 0 means a new count has
    // started, so the pause is lifted at once.
    if (framesIn >= _resumeAt || framesIn == 0) {
      gc.ResumeGame();
      --_pauses;
    }
    return;
  }
  if (framesIn > 0 && framesIn < 200 && _chaos.Range(0, 120) == 0 && gc.gameState() == GameState::NOR) {
    gc.PauseGame();
    ++_pauses;
    _pausedOn = &gc;
    // The added 1 keeps the pause for at least one frame: at frame 50 a draw of 0 resumes at 51
    // and a draw of 30 at 81.
    _resumeAt = framesIn + 1 + _chaos.Range(0, 180);
  }
}

// A branch that cannot be carried out falls through to the next. Roll 5 uses a prop if one is in
// stock, otherwise buys one if the coins allow, otherwise shows the video; rolls of 14 and above
// do nothing.
void Bot::chaosBeforeShot() {
  GameController& gc = c();
  // The two arrays are read with the same index, so their order must match.
  static constexpr PropType props[] = {PropType::BOMB, PropType::HORIZONTAL, PropType::VERTICAL};
  static constexpr const char* buttons[] = {"GameUI/bottom/bomb", "GameUI/bottom/horizontal", "GameUI/bottom/vertical"};
  const int roll = _chaos.Range(0, 100);
  const int k = _chaos.Range(0, 3);
  if (roll < 8 && gc.propCnt(props[k]) > 0) {
    click(buttons[k]);
  } else if (roll < 12 && gc.hasEnoughCoin(props[k])) {
    gc.buyProp(props[k], false);
  } else if (roll < 14) {
    // Two for a video, granted only when the video says so.
    GameScreen* s = screen();
    const PropType type = props[k];
    s->Hud().ShowRewardAds([s, type](bool earned) {
      if (earned) s->Controller().buyProp(type, true);
    });
  }
}

// Puts both the marker and its goal on the cell, so there is no travel to wait for. Press and
// release get a frame each, so that the game sees them as two events.
bool Bot::aimDirect(int cell) {
  GameScreen& s = *screen();
  const glm::vec3 pos = Wall::Index2Position(cell);
  s.Target()._GuideRealPos(pos);
  s.Target().LogicPos(pos);
  _world->touch.TouchDown(1, kPlace);
  frame();
  _world->touch.TouchUp(1, kPlace);
  frame();
  return true;
}

bool Bot::aimTouch(int cell) {
  GameScreen& s = *screen();
  _world->touch.TouchDown(1, kPlace);
  frame();
  glm::vec2 finger = kPlace;
  const glm::vec3 goal = Wall::Index2Position(cell);
  bool onCell = false;
  for (int i = 0; i < kTouchFrames && c().IsTargeting(); ++i) {
    const glm::vec3 real = s.Target().RealPos();
    if (Wall::Position2Index(real) == cell && s.Target().Speed() == 0) {
      onCell = true;
      break;
    }
    // The residual as the screen shows it: the finger moves over the wall's picture as
    // far as the aim must go, and the marker follows at the finger's pace.
    const WallView view{s.camera, s.Walls(), _world->ScreenSize()};
    finger += ScreenPointOf(goal, view) - ScreenPointOf(s.Target().LogicPos(), view);
    _world->touch.TouchMove(1, finger);
    frame();
  }
  _world->touch.TouchUp(1, finger);
  frame();
  return onCell;
}

bool Bot::aimAndFire(int cell) {
  const bool onCell = _opt.input == InputMode::Touch ? aimTouch(cell) : aimDirect(cell);
  if (c().fireState() != FireState::FIRE) return false;
  const int hits = _current ? _current->hits : cell;
  if (onCell && c().wall().TargetIndex() != hits)
    violation("aim: the marker stood on cell " + std::to_string(cell) + ", which fires at " + std::to_string(hits) +
                  ", but the shot went to " + std::to_string(c().wall().TargetIndex()),
              _current ? &*_current : nullptr);
  return true;
}
