#include "bot.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string_view>

#include "bot_shared.h"
#include "checks.h"
#include "heap_use.h"
#include "debug/test.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "game/game_root.h"
#include "game/game_screen.h"
#include "game/menu.h"
#include "ground/logger.h"
#include "ground/output_file.h"
#include "play/aiming_target.h"
#include "play/game_controller.h"
#include "play/guide.h"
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


// The chooser and chaos read _opt, not the moved-from parameter, which works because _opt is
// declared before them. The xor gives chaos a different seed from the chooser and the world, so
// its draws do not mirror theirs.
Bot::Bot(AutoplayOptions options) : _opt(std::move(options)), _chooser(_opt.policy, _opt.seed), _chaos(_opt.seed ^ 0xc4a05u) {}

Bot::~Bot() { tearDown(); }

// Null without a world, without a current screen, or while another screen such as the menu is up.
GameScreen* Bot::screen() const { return _world ? dynamic_cast<GameScreen*>(_world->screens.Current()) : nullptr; }
// Needs a game screen: it dereferences screen() unchecked, so call it only where that is known to
// be non-null.
GameController& Bot::c() const { return screen()->Controller(); }

bool Bot::setUp() {
  if (_opt.dataDir.empty()) {
    std::string pattern = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!::mkdtemp(pattern.data())) return false;
    _dir = pattern;
    // Marks the folder as the bot's own to delete; one given in the options stays on disk after
    // tearDown.
    _ownDir = true;
  } else {
    _dir = _opt.dataDir;
  }
  if (!SetPersistentDataPath(_dir)) return false;
  Logger::isOn(true);
  Logger::SetSink([this](Logger::Level level, std::string_view text) {
    if (level != Logger::Level::Error) return;
    // The list is emptied every frame, so the cap only bites when one frame logs more than 256
    // errors; the rest of that frame's lines are dropped.
    if (_errors.size() < 256) _errors.emplace_back(text);
    if (!_opt.quiet) std::cerr << "autoplay: log: " << text << "\n";
  });
  ::Test::UseDebugFlag({});
  LangUtils::SetLanguageSource([] { return SystemLanguage::English; });
  auto random = std::make_unique<RecordingRandom>(_opt.seed);
  // Kept before ownership moves to the world, because frame still has to mark draws on it. It is
  // valid only as long as the world is.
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
    // The index needs a Range that leaves out its upper end: others has entries 0 to 3.
    return _chaos.Range(0, 2) == 0 ? AdOutcome::Earned : others[_chaos.Range(0, 4)];
  });
  _ads = ads.get();
  AdsHelper::instance().UseAds(std::move(ads));
  Utils::UseScheduler(&_world->scheduler);
  game::StartupHooks hooks;
  hooks.keepLog = true;  // the checks read the error lines
  hooks.onLoadFailed = [this](const std::string& reason) {
    // Ends the wait in enter at once instead of letting it run to its frame limit.
    _menuFailed = true;
    violation("start-up: " + reason, nullptr);
  };
  game::RegisterScreens(*_world, std::move(hooks));
  return true;
}

void Bot::tearDown() {
  if (_trace >= 0) ::close(_trace);
  _trace = -1;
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

// Flushed line by line, so what was printed is already out if the run stops abruptly.
void Bot::print(const nlohmann::ordered_json& line) const { std::cout << line.dump() << "\n" << std::flush; }

nlohmann::ordered_json Bot::snapshot() const {
  nlohmann::ordered_json s;
  const GameController& gc = c();
  std::vector<int> grid(Wall::kCells, -1);
  // Until the wall has started, the grid is reported as all -1.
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
  if (_frame == _opt.killAtFrame) ::kill(::getpid(), SIGKILL);
  const int coin = DataMgr::Inst().Coin();
  if (coin > _lastCoins) _tally.coins += coin - _lastCoins;
  _lastCoins = coin;
  s = screen();
  if (s && s->Hud().AdvertRunning()) {
    _advertSeconds += _opt.frameStep;
    if (_advertSeconds > kAdvertGiveUp && !_advertOverdue) {
      _advertOverdue = true;
      violation("liveness: an advert was still up after " + std::to_string(_advertSeconds) +
                    " s; nothing in the game gave up on it",
                _current ? &*_current : nullptr);
    }
  } else {
    _advertSeconds = 0;
    _advertOverdue = false;
  }
  for (const std::string& e : _errors) {
    if (e.find("GameController.Recover") != std::string::npos) violation("liveness: the session's watchdog had to recover: " + e, _current ? &*_current : nullptr);
    // The advert facade's own watchdog ending a silent show: counted, not a fault.
    if (e.find("AdsHelper: the advert has not completed") != std::string::npos) ++_advertStalls;
  }
  _errors.clear();
}

// Presses the widget's centre through the UI's pointer events, as a finger would. True means the
// press was sent, not that the button answered it.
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
  // As a player starts: the start-up screen, which hands over to the game screen once
  // its fades, its minimum show and the load are done. A fresh folder meets the tutorial.
  _world->screens.Load(Menu::kName);
  const long long limit = static_cast<long long>(20 / _opt.frameStep);
  _rewardsShown.clear();
  _startOwed.reset();
  for (long long i = 0; i < limit && !_menuFailed; ++i) {
    // What the record still owes when the game screen comes up is offered before play.
    if (screen() && c().wall().Started() && !_startOwed) {
      _startOwed = DataMgr::Inst().Owed();
      _startSnapshot = snapshot();
      const GameController& gc = c();
      _startSnapshot["props"] = {gc.propCnt(PropType::BOMB), gc.propCnt(PropType::HORIZONTAL),
                                 gc.propCnt(PropType::VERTICAL)};
    }
    if (screen() && c().gameState() == GameState::NOR && c().fireState() == FireState::READY) {
      checkStartOffered();
      return true;
    }
    answerDialogs();
    frame();
  }
  return false;
}

int Bot::tutorialCell() const {
  // The tutorial takes only its own shot at each step, as a player follows its hand.
  const IGuide* g = screen()->Hud().guideLayer();
  return g && g->hasGuide() ? g->target2() : -1;
}

void Bot::checkStartOffered() {
  std::vector<int> owed;
  for (const OwedReward& r : _startOwed.value_or(std::vector<OwedReward>{})) owed.push_back(r.block);
  if (_rewardsShown != owed)
    violation("start: the dialog offered " + std::to_string(_rewardsShown.size()) + " rewards, the record owed " +
                  std::to_string(owed.size()),
              nullptr);
  if (!DataMgr::Inst().Owed().empty()) violation("start: rewards still owed after the start's dialog", nullptr);
}

bool Bot::settle(long long limit) {
  double busy = 0;  // game time since the launch, dialogs and adverts excluded
  for (long long n = 0; n < limit; ++n) {
    GameScreen* s = screen();
    // Between two screens there is nothing to ask or answer, so only time passes.
    if (!s) {
      frame();
      continue;
    }
    GameController& gc = s->Controller();
    const bool dialog = s->Hud().gotDiag().IsOpen() || s->Hud().gameEnd().IsOpen() || s->Hud().AdvertRunning();
    if (_opt.policy == Policy::Chaos) chaosDuringShot(n);
    // A pause made by chaos and not yet resumed also counts as not ready, as firing would meet a
    // paused game.
    if (_pauses == 0 && !dialog && gc.gameState() == GameState::NOR && gc.fireState() == FireState::READY && gc.PauseCnt() == 0)
      return true;
    answerDialogs();
    // Scaled time: with the clock stopped the wait adds nothing here, and the frame limit is what
    // ends it.
    if (!dialog) busy += static_cast<double>(_opt.frameStep) * _world->clock.TimeScale();
    // A value of 0 or more in _revivesBefore means a revive still waits for its check in Run; -1
    // means none does.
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
  // Out of frames without a report of its own; Run adds one if nothing was counted.
  return false;
}

int Bot::Run() {
  if (!setUp()) {
    std::cerr << "autoplay: cannot use the data folder " << _dir.string() << "\n";
    return 2;
  }
  if (!_opt.traceFile.empty()) {
    std::string error;
    _trace = OpenOutputFile(_opt.traceFile, OutputMode::Replace, error);
    if (_trace < 0) {
      std::cerr << "autoplay: --trace: " << error << "\n";
      return 2;
    }
  }
  const auto disk = RecordOnDisk();
  const bool running = disk && !disk->gameData.grids.empty() && !disk->gameData.end;
  if (!enter()) {
    // Nothing to snapshot: no game screen came up (a failed load or a hang before it).
    if (_violations == 0) violation("liveness: the game screen never became ready", nullptr);
    return finish(0);
  }
  _lastCoins = DataMgr::Inst().Coin();
  _tally = {};
  // As the game came up, before the rewards still owed were claimed.
  nlohmann::ordered_json start = _startSnapshot;
  // Resumed: the file held a running game and the screen came up with it, not with a new
  // one put in place of a record it would not take.
  const bool resumed = running && start["grid"].get<std::vector<int>>() == disk->gameData.grids &&
                       start["score"].get<std::int64_t>() == disk->gameData.score;
  nlohmann::ordered_json owed = nlohmann::ordered_json::array();
  for (const OwedReward& r : *_startOwed) owed.push_back(ToJson(r));
  start = nlohmann::ordered_json{{"resumed", resumed}, {"grid", start["grid"]},         {"score", start["score"]},
                                 {"coin", start["coin"]},   {"props", start["props"]},       {"fireQueue", start["fireQueue"]},
                                 {"owed", owed},            {"offered", _rewardsShown}};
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
    b.cell = tutorialCell();
    if (b.cell < 0) {
      b.cell = _chooser.Choose(gc.wall().Grid(), b.fireType);
    } else {
      for (int col = 0; col < Def::GRID_WIDTH; ++col) b.tutorialFill.push_back(gc.GuideFillType(col));
    }
    b.hits = gc.wall().Grid().LandingIndex(b.fireType, b.cell);
    b.coins = DataMgr::Inst().Coin();
    b.claimedCoins = _claimedCoins;
    _plain = true;
    _rewardsShown.clear();
    _typesShown.clear();
    _typesLanded.clear();
    _current = b;
    if (!aimAndFire(b.cell)) {
      violation("aim: the shot at cell " + std::to_string(b.cell) + " did not launch", &b);
      break;
    }
    ++_shots;
    ++_tally.shots;
    if (const std::string e = checks::QueueMoved(b.queue, c().FireQueue()); !e.empty()) violation(e, &b);
    // The arc's own time, and the game time the block flies: the launch frame's too.
    const double arc = c().aiming().launchData().timeToTarget;
    double flight = _opt.frameStep;
    bool flying = c().Flying() != nullptr;
    // To the replay's end: ready again, or the end of the game before its dialog.
    bool landed = false;
    for (long long n = 0; n < settleFrames && !landed; ++n) {
      GameScreen* s = screen();
      GameController& now = s->Controller();
      if (flying && !now.Flying()) {
        flying = false;
        // It touches the aim target a little before the arc's end, never after (a frame
        // of slack each way).
        const double slack = _opt.frameStep;
        if (flight < arc - 0.2 - slack || flight > arc + 0.02 + slack)
          violation("aim: the block landed after " + std::to_string(flight) + " s of an arc of " + std::to_string(arc) + " s", &b);
        if (now.wall().Replaying()) afterLanding(b);
      }
      const bool dialog = s->Hud().gotDiag().IsOpen() || s->Hud().gameEnd().IsOpen() || s->Hud().AdvertRunning();
      const bool ended = now.gameState() == GameState::END && !now.wall().Replaying() && now.FireAnimCnt() == 0 && !now.Flying();
      const bool ready = now.gameState() == GameState::NOR && now.fireState() == FireState::READY && now.PauseCnt() == 0 && !dialog && _pauses == 0;
      if (ended || ready) {
        landed = true;
        break;
      }
      if (_opt.policy == Policy::Chaos) chaosDuringShot(n + 1);
      answerDialogs();
      const float scale = _world->clock.TimeScale();
      frame();
      if (flying) flight += static_cast<double>(_opt.frameStep) * scale;
    }
    if (!landed) {
      violation("liveness: the shot never came to rest", &b);
      break;
    }
    afterShot(b);
    if (_shots == 1) _heapAfterFirstShot = HeapInUse();
    if (_trace >= 0) {
      nlohmann::ordered_json t = snapshot();
      t["shot"] = _shots;
      // A trace that misses shots must not pass for a whole one: the run ends here.
      if (!WriteAllTo(_trace, t.dump() + "\n")) {
        std::cerr << "autoplay: cannot write --trace " << _opt.traceFile << ": " << std::strerror(errno) << "\n";
        _traceFailed = true;
        break;
      }
    }
  }
  const int rc = finish(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  return _traceFailed ? 2 : rc;
}

int Bot::finish(double seconds) {
  if (_opt.stats) {
    nlohmann::ordered_json st = _stats.Json();
    st["advertStalls"] = _advertStalls;
    // What the heap grew by a shot after the first: about nothing when nothing leaks.
    const std::optional<std::size_t> heap = HeapInUse();
    st["heapBytesPerShot"] = heap && _heapAfterFirstShot && _shots > 1
                                 ? nlohmann::ordered_json((double(*heap) - double(*_heapAfterFirstShot)) / (_shots - 1))
                                 : nlohmann::ordered_json(nullptr);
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
