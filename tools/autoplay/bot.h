#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot_ads.h"
#include "options.h"
#include "policy.h"
#include "save/player_data.h"
#include "stats.h"

class GameController;
class GameScreen;
class RecordingRandom;
namespace eng {
class World;
}

// The headless player: the real game screen on a world without window or sound, played
// shot after shot on virtual time and checked after each one. JSON lines go to stdout.
class Bot {
 public:
  explicit Bot(AutoplayOptions options);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // 0: no violation, 1: at least one, 2: the data folder cannot be used.
  int Run();

 private:
  // What a shot started from, for the checks after it.
  struct Before {
    std::vector<int> grid, queue;
    int maxTypeGot = 0;
    int fireType = 0;
    int cell = 0;  // aimed at
    int hits = 0;  // where that aim fires: the cell a falling block comes to rest in
    int coins = 0;
    int claimedCoins = 0;
    std::vector<int> tutorialFill;  // the tutorial step's refill types, when one runs
  };
  struct GameTally {
    long long shots = 0;
    int revives = 0;
    long long coins = 0;
    int maxType = 0;  // the highest numbered block seen in the game
  };

  bool setUp();
  void tearDown();
  GameScreen* screen() const;
  GameController& c() const;
  bool enter();
  // The start's dialog offered what the record owed, in order, and all of it was claimed.
  void checkStartOffered();
  // The cell the tutorial's step asks for, or -1 when no tutorial runs.
  int tutorialCell() const;

  // One frame of `_opt.frameStep`, with the bookkeeping every frame needs.
  void frame();
  // Runs frames until the session is ready to fire (or `limit` frames pass), answering
  // dialogs as the policy likes. False when it never settled.
  bool settle(long long limit);
  void answerDialogs();
  void answerEnd();
  void chaosBeforeShot();
  void chaosDuringShot(long long framesIn);
  bool aimAndFire(int cell);
  bool aimDirect(int cell);
  bool aimTouch(int cell);
  bool click(const char* path);

  // The frame a block landed in: what its hit earns is on disk with its grid already.
  void afterLanding(const Before& before);
  void afterShot(const Before& before);
  void afterRevive(const std::vector<int>& row0, int revivesBefore);
  void violation(const std::string& what, const Before* before);
  void endGame();

  // The statistics and summary lines; the exit code.
  int finish(double seconds);
  nlohmann::ordered_json snapshot() const;
  void print(const nlohmann::ordered_json& line) const;

  AutoplayOptions _opt;
  std::filesystem::path _dir;
  bool _ownDir = false;
  std::unique_ptr<eng::World> _world;
  RecordingRandom* _random = nullptr;  // owned by the world
  BotAds* _ads = nullptr;              // owned by the advert facade
  CellChooser _chooser;
  SystemRandom _chaos;
  GameStats _stats;

  long long _frame = 0;
  long long _shots = 0;
  int _games = 0;
  int _violations = 0;
  bool _menuFailed = false;
  std::string _firstViolation;
  bool _violationWritten = false;
  std::vector<std::string> _errors;  // error log lines since the last look
  GameTally _tally;
  int _lastCoins = 0;
  int _claimedCoins = 0;
  std::vector<int> _rewardsShown;  // this shot's rewards, by the block that earned each
  std::vector<int> _typesShown;    // and what each granted
  std::vector<int> _typesLanded;   // what the file owed in the frame the block landed
  bool _plain = true;  // this shot saw nothing but plain claims: its credits must add up
  bool _neverUsed = false;
  int _advertStalls = 0;
  std::optional<std::size_t> _heapAfterFirstShot;  // the growth after it is what a leak shows
  double _advertSeconds = 0;
  bool _advertOverdue = false;  // this advert's overrun is reported already
  int _pauses = 0;  // chaos pauses of its own still to resume
  const GameController* _pausedOn = nullptr;  // whose pause; a restart drops it with the screen
  long long _resumeAt = -1;                   // the frame of the wait that resumes it
  std::optional<Before> _current;
  std::optional<std::vector<OwedReward>> _startOwed;  // the record's, as the game came up
  nlohmann::ordered_json _startSnapshot;
  int _trace = -1;  // the --trace file, or -1
  bool _traceFailed = false;
  std::vector<int> _reviveRow0;
  int _revivesBefore = -1;
  double _reviveSeconds = 0;  // since the revive's dialog went, while the game runs
};
