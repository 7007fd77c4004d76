#include "bot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "checks.h"
#include "debug/test.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "ground/logger.h"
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
#include "services/ads_helper.h"
#include "services/lang_utils.h"
#include "services/waiting_for.h"
#include "ui/game_end.h"
#include "ui/game_ui.h"
#include "ui/got_diag.h"
#include "ui/quest_cmd.h"

namespace fs = std::filesystem;

namespace {

constexpr glm::vec2 kScreen{1080, 1920};
// A finger on the game area: the middle of the screen, clear of the HUD's bars.
constexpr glm::vec2 kPlace{540, 1100};
// A launch must be back to ready (or the end) within this much game time, dialogs
// excluded; the session's own watchdog steps in at 30 s.
constexpr double kLiveSeconds = 31;
// A revive is back to ready within this, with a frame of slack.
constexpr double kReviveSeconds = 5 + 1.0 / 30;
// An advert that has not reported for this long never will: the network is replaced.
constexpr double kAdvertGiveUp = 60;
// Frames a touch aim may take to bring the marker onto its cell.
constexpr int kTouchFrames = 600;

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

const char* kindName(XMFType t) {
  static const char* names[] = {"MERGE",         "KICK_NOR",     "KICK_EMPTY",     "KICK_COIN",      "KICK_QUESTION",
                                "ELIMATE_NOR",   "DOUBLE_NOR",   "ELIMATE_EMPTY",  "ELIMATE_COIN",   "ELIMATE_QUESTION",
                                "ELIMATE_BRICK", "REBOUND",      "BOMB",           "HORIZENTAL",     "VERTICAL",
                                "CLEAR"};
  const auto i = static_cast<std::size_t>(t);
  return i < std::size(names) ? names[i] : "OTHER";
}

std::optional<PlayerData> recordOnDisk() {
  PlayerData data;
  const LoadStatus s =
      LoadRecord(DataMgr::pdFile(), "autoplay", [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  if (s != LoadStatus::Loaded) return std::nullopt;
  return data;
}

}  // namespace

Bot::Bot(AutoplayOptions options) : _opt(std::move(options)), _chooser(_opt.policy, _opt.seed), _chaos(_opt.seed ^ 0xc4a05u) {}

Bot::~Bot() { tearDown(); }

GameScreen* Bot::screen() const { return _world ? dynamic_cast<GameScreen*>(_world->screens.Current()) : nullptr; }
GameController& Bot::c() const { return screen()->Controller(); }

bool Bot::setUp() {
  if (_opt.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return false;
    _dir = pattern;
    _ownDir = true;
  } else {
    _dir = _opt.dataDir;
  }
  if (!SetPersistentDataPath(_dir)) return false;
  Logger::isOn(true);
  Logger::SetSink([this](Logger::Level level, std::string_view text) {
    if (level != Logger::Level::Error) return;
    if (_errors.size() < 256) _errors.emplace_back(text);
    if (!_opt.quiet) std::cerr << "autoplay: log: " << text << "\n";
  });
  ::Test::UseDebugFlag({});
  LangUtils::SetLanguageSource([] { return SystemLanguage::English; });
  auto random = std::make_unique<RecordingRandom>(_opt.seed);
  _random = random.get();
  _world = std::make_unique<eng::World>(nullptr, std::move(random));
  _world->SetScreenSize(kScreen);
  auto ads = std::make_unique<BotAds>(_world->scheduler, [this] {
    if (_opt.policy != Policy::Chaos) return AdOutcome::Earned;
    // Once per run, a show that never reports, after a few ordinary ones.
    if (!_neverUsed && _ads && _ads->shows > 3) {
      _neverUsed = true;
      return AdOutcome::Never;
    }
    static constexpr AdOutcome others[] = {AdOutcome::Skipped, AdOutcome::ShowFailed, AdOutcome::LoadFailed, AdOutcome::Late};
    return _chaos.Range(0, 2) == 0 ? AdOutcome::Earned : others[_chaos.Range(0, 4)];
  });
  _ads = ads.get();
  AdsHelper::instance().UseAds(std::move(ads));
  Utils::UseScheduler(&_world->scheduler);
  game::RegisterScreens(*_world);
  return true;
}

void Bot::tearDown() {
  if (_world) {
    game::Teardown(*_world);
    _world.reset();
  }
  AdsHelper::destroy();
  DataMgr::destroy();
  AdsDataMgr::destroy();
  ::Test::destroy();
  LangUtils::destroy();
  Logger::SetSink({});
  Logger::isOn(false);
  if (_ownDir) {
    std::error_code ec;
    fs::remove_all(_dir, ec);
    _ownDir = false;
  }
}

void Bot::print(const nlohmann::ordered_json& line) const { std::cout << line.dump() << "\n" << std::flush; }

nlohmann::ordered_json Bot::snapshot() const {
  nlohmann::ordered_json s;
  const GameController& gc = c();
  std::vector<int> grid(Wall::kCells, -1);
  if (gc.wall().Started()) grid.assign(gc.wall().Grid().gridType.begin(), gc.wall().Grid().gridType.end());
  s["grid"] = grid;
  s["score"] = gc.Score();
  s["coin"] = gc.Coin();
  s["fireQueue"] = gc.FireQueue();
  return s;
}

void Bot::frame() {
  GameScreen* s = screen();
  // The draws of the frame a block lands in are the hit's: kept for a fault's replay.
  if (s && s->Controller().Flying()) _random->Mark();
  _world->Frame(_opt.frameStep);
  ++_frame;
  const int coin = DataMgr::Inst().Coin();
  if (coin > _lastCoins) _tally.coins += coin - _lastCoins;
  _lastCoins = coin;
  s = screen();
  if (s && s->Hud().AdvertRunning()) {
    _advertSeconds += _opt.frameStep;
    if (_advertSeconds > kAdvertGiveUp) {
      // Nothing in the game gave up on it: a new network is put in, which ends the
      // hanging show as closed without reward.
      ++_advertStalls;
      _advertSeconds = 0;
      auto fresh = std::make_unique<BotAds>(_world->scheduler, [] { return AdOutcome::Earned; });
      fresh->shows = _ads->shows;
      _ads = fresh.get();
      AdsHelper::instance().UseAds(std::move(fresh));
    }
  } else {
    _advertSeconds = 0;
  }
  for (const std::string& e : _errors) {
    if (e.find("GameController.Recover") != std::string::npos) violation("liveness: the session's watchdog had to recover: " + e, _current ? &*_current : nullptr);
  }
  _errors.clear();
}

bool Bot::click(const char* path) {
  GameScreen* s = screen();
  if (!s) return false;
  eng::Widget* w = s->UI().Root().Find(path);
  if (!w || !w->ActiveInHierarchy() || !w->button || !w->button->interactable) return false;
  const glm::vec2 at = s->UI().ScreenRect(*w).Center();
  s->UI().PointerDown(at);
  s->UI().PointerUp(at);
  return true;
}

bool Bot::enter() {
  _world->screens.Load(GameScreen::kName);
  _world->Frame(0);
  if (!screen()) return false;
  const long long limit = static_cast<long long>(20 / _opt.frameStep);
  for (long long i = 0; i < limit; ++i) {
    if (c().gameState() == GameState::NOR && c().fireState() == FireState::READY) return true;
    frame();
  }
  return false;
}

void Bot::answerDialogs() {
  GameScreen* s = screen();
  if (!s || s->Hud().AdvertRunning()) return;
  GotDiag& got = s->Hud().gotDiag();
  if (got.IsOpen()) {
    // The buttons are live only while a reward waits for its answer: one click each.
    const QuestCmd* cmd = got.CurrentCmd();
    if (!cmd) return;
    const bool doubled = _opt.policy == Policy::Chaos && _chaos.Range(0, 3) == 0;
    const std::vector<std::int32_t> types = cmd->RewardTypes();
    if (!click(doubled ? "GameUI/GotDiag/double" : "GameUI/GotDiag/claim")) return;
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
  const int revivesBefore = GameController::gameData().revive;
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

bool Bot::settle(long long limit) {
  double busy = 0;  // game time since the launch, dialogs and adverts excluded
  for (long long n = 0; n < limit; ++n) {
    GameScreen* s = screen();
    if (!s) {
      frame();
      continue;
    }
    GameController& gc = s->Controller();
    const bool dialog = s->Hud().gotDiag().IsOpen() || s->Hud().gameEnd().IsOpen() || s->Hud().AdvertRunning();
    if (_opt.policy == Policy::Chaos) chaosDuringShot(n);
    if (_pauses == 0 && !dialog && gc.gameState() == GameState::NOR && gc.fireState() == FireState::READY && gc.PauseCnt() == 0)
      return true;
    if (gc.gameState() == GameState::END && !dialog && !gc.wall().Replaying() && gc.FireAnimCnt() == 0 && !_current) {
      // fall through: the end dialog comes in by itself
    }
    answerDialogs();
    if (!dialog) busy += static_cast<double>(_opt.frameStep) * _world->clock.TimeScale();
    if (_revivesBefore >= 0 && !dialog && gc.gameState() == GameState::NOR) {
      _reviveSeconds += static_cast<double>(_opt.frameStep) * _world->clock.TimeScale();
      if (_reviveSeconds > kReviveSeconds) {
        violation("liveness: not ready within 5 s of a revive", nullptr);
        return false;
      }
    }
    if (busy > kLiveSeconds) {
      violation("liveness: not ready within 30 s of game time after a launch", _current ? &*_current : nullptr);
      return false;
    }
    frame();
  }
  return false;
}

void Bot::chaosDuringShot(long long framesIn) {
  GameScreen* s = screen();
  if (!s) return;
  static GameController* pausedOn = nullptr;
  static long long resumeAt = -1;
  GameController& gc = s->Controller();
  if (_pauses > 0 && pausedOn != &gc) {
    _pauses = 0;  // a restart dropped every pause with the old screen
    return;
  }
  if (_pauses > 0) {
    if (framesIn >= resumeAt || framesIn == 0) {
      gc.ResumeGame();
      --_pauses;
    }
    return;
  }
  if (framesIn > 0 && framesIn < 200 && _chaos.Range(0, 120) == 0 && gc.gameState() == GameState::NOR) {
    gc.PauseGame();
    ++_pauses;
    pausedOn = &gc;
    resumeAt = framesIn + 1 + _chaos.Range(0, 180);
  }
}

void Bot::chaosBeforeShot() {
  GameController& gc = c();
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
    // The residual in drag pixels: the drag puts the aim's goal on the cell at once, and
    // the marker follows it at its own speed.
    const glm::vec3 d = goal - real;
    const float ppu = s.UI().PixelsPerUnit() > 0 ? s.UI().PixelsPerUnit() : 1;
    finger += glm::vec2(d.x, d.y) * 100.f * ppu;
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
  if (onCell && c().wall().TargetIndex() != cell)
    violation("aim: the marker stood on cell " + std::to_string(cell) + " but the shot went to " + std::to_string(c().wall().TargetIndex()),
              _current ? &*_current : nullptr);
  return true;
}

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
    scenario["ops"] = nlohmann::ordered_json::array({{{"hit", {before->fireType, before->cell}}}});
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
  if (FILE* f = std::fopen(file.string().c_str(), "w")) {
    std::fputs(out.dump(1).c_str(), f);
    std::fputs("\n", f);
    std::fclose(f);
    if (!_opt.quiet) std::cerr << "autoplay: the fault is written to " << file.string() << "\n";
  }
}

void Bot::afterShot(const Before& b) {
  GameScreen& s = *screen();
  GameController& gc = s.Controller();
  const Wall& wall = gc.wall();
  auto check = [&](const std::string& e) {
    if (!e.empty()) violation(e, &b);
  };
  if (const XMGet* get = wall.LastGet()) {
    ++_stats.hitKinds[kindName(get->ftype)];
    if (get->index != b.cell) check("aim: the hit went to cell " + std::to_string(get->index) + ", aimed " + std::to_string(b.cell));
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
  if (const auto disk = recordOnDisk(); disk && s.Hud().labelScore().ToValue() != disk->gameData.score)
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
}

void Bot::afterRevive(const std::vector<int>& row0, int revivesBefore) {
  GameController& gc = c();
  const std::vector<int>& grid = gc.wall().Grid().gridType;
  auto check = [&](const std::string& e) {
    if (!e.empty()) violation(e, nullptr);
  };
  if (!std::all_of(grid.begin() + 6, grid.end(), [](int v) { return v == -1; })) check("revive: rows 1 to 8 are not empty");
  if (!std::equal(row0.begin(), row0.end(), grid.begin())) check("revive: row 0 changed");
  const auto disk = recordOnDisk();
  if (!disk) check("revive: the record does not load");
  else if (disk->gameData.end) check("revive: the record still says the game ended");
  else if (disk->gameData.revive != revivesBefore + 1) check("revive: the record counts " + std::to_string(disk->gameData.revive) + " revives");
  check(checks::ViewEqualsModel(gc.wall()));
  check(checks::DiskEqualsModel(gc));
  check(checks::QuietAndReady(*screen(), *_world));
  ++_tally.revives;
}

int Bot::Run() {
  if (!setUp()) {
    std::cerr << "autoplay: cannot use the data folder " << _dir.string() << "\n";
    return 2;
  }
  if (!_opt.traceFile.empty()) {
    _trace.open(_opt.traceFile);
    if (!_trace) {
      std::cerr << "autoplay: cannot write --trace " << _opt.traceFile << "\n";
      return 2;
    }
  }
  const auto disk = recordOnDisk();
  const bool resumed = disk && !disk->gameData.grids.empty() && !disk->gameData.end;
  if (!enter()) {
    violation("liveness: the game screen never became ready", nullptr);
  }
  _lastCoins = DataMgr::Inst().Coin();
  _tally = {};
  nlohmann::ordered_json start = snapshot();
  start = nlohmann::ordered_json{{"resumed", resumed}, {"grid", start["grid"]}, {"score", start["score"]},
                                 {"coin", start["coin"]}, {"fireQueue", start["fireQueue"]}};
  print({{"start", start}});

  const long long settleFrames = static_cast<long long>(600 / _opt.frameStep);  // dialogs included
  const auto t0 = std::chrono::steady_clock::now();
  while (_shots < _opt.shots && _violations == 0) {
    _current.reset();
    if (!settle(settleFrames)) {
      if (_violations == 0) violation("liveness: the game never came back to ready", nullptr);
      break;
    }
    if (_revivesBefore >= 0) {
      afterRevive(_reviveRow0, _revivesBefore);
      _revivesBefore = -1;
    }
    if (_opt.policy == Policy::Chaos) {
      chaosBeforeShot();
      if (!settle(settleFrames)) break;
    }
    GameController& gc = c();
    Before b;
    b.grid = gc.wall().Grid().gridType;
    b.queue = gc.FireQueue();
    b.maxTypeGot = gc.wall().Grid().MaxTypeGot();
    b.fireType = gc.CurrentBlock().Type();
    b.cell = _chooser.Choose(gc.wall().Grid(), b.fireType);
    b.coins = DataMgr::Inst().Coin();
    b.claimedCoins = _claimedCoins;
    _plain = true;
    _current = b;
    if (!aimAndFire(b.cell)) {
      violation("aim: the shot at cell " + std::to_string(b.cell) + " did not launch", &b);
      break;
    }
    ++_shots;
    ++_tally.shots;
    if (const std::string e = checks::QueueMoved(b.queue, c().FireQueue()); !e.empty()) violation(e, &b);
    // To the replay's end: ready again, or the end of the game before its dialog.
    bool landed = false;
    for (long long n = 0; n < settleFrames && !landed; ++n) {
      GameScreen* s = screen();
      GameController& now = s->Controller();
      const bool dialog = s->Hud().gotDiag().IsOpen() || s->Hud().gameEnd().IsOpen() || s->Hud().AdvertRunning();
      const bool ended = now.gameState() == GameState::END && !now.wall().Replaying() && now.FireAnimCnt() == 0 && !now.Flying();
      const bool ready = now.gameState() == GameState::NOR && now.fireState() == FireState::READY && now.PauseCnt() == 0 && !dialog && _pauses == 0;
      if (ended || ready) {
        landed = true;
        break;
      }
      if (_opt.policy == Policy::Chaos) chaosDuringShot(n + 1);
      answerDialogs();
      frame();
    }
    if (!landed) {
      violation("liveness: the shot never came to rest", &b);
      break;
    }
    afterShot(b);
    if (_trace) {
      nlohmann::ordered_json t = snapshot();
      t["shot"] = _shots;
      _trace << t.dump() << "\n";
    }
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

  if (_opt.stats) {
    nlohmann::ordered_json st = _stats.Json();
    st["advertStalls"] = _advertStalls;
    print({{"stats", st}});
  }
  nlohmann::ordered_json summary;
  summary["shots"] = _shots;
  summary["games"] = _games;
  summary["violations"] = _violations;
  summary["firstViolation"] = _firstViolation.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(_firstViolation);
  summary["shotsPerSecond"] = seconds > 0 ? static_cast<double>(_shots) / seconds : 0.0;
  summary["final"] = screen() ? snapshot() : nlohmann::ordered_json(nullptr);
  print({{"summary", summary}});
  return _violations == 0 ? 0 : 1;
}
