#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "play/igame_ui.h"
#include "rules/def.h"
#include "rules/xm_earned.h"
#include "save/player_data.h"
#include "save/prop_type.h"
#include "save/stores.h"
#include "wall/wall_host.h"

// The economy of a running game: the only road by which coins, score, owed rewards and
// prop counts change, and by which a claimed reward becomes coins, props or blocks in
// the fire queue. The session controller owns one and forwards the economy calls of
// ISession and IWallHost to it; at a landing it hands over what the hit earned, worked
// out once (CreditEarned).
//
// The player record lives in the DataMgr it is handed; this class keeps display mirrors
// of it and reaches the record afresh on every call (store()), never holding a
// reference across a reset of the store. The HUD is reached only through the IGameUI
// pointer it is given (null: headless, nothing is shown).
class GameEconomy {
 public:
  // Puts a block type in front of the fire queue and saves the snapshot when flush;
  // the session controller's queue operation.
  using ChangeFireTypeFn = std::function<void(int blockType, bool flush)>;

  static constexpr std::int32_t PROP_PRICE = Def::PROP_COIN;                   // every prop kind
  static constexpr std::int32_t REVIVE_PRICE = Def::REVIVE_COIN;               // a revive for coins
  static constexpr std::int32_t QUESTION_COIN_VALUE = Def::BLOCK_QUESTION_COIN_VALUE;  // a coin reward

  GameEconomy(ChangeFireTypeFn changeFireType, RecordSource record);
  // Claims handed to the HUD point here: the economy stays where it was built.
  GameEconomy(const GameEconomy&) = delete;
  GameEconomy& operator=(const GameEconomy&) = delete;

  // The HUD, borrowed; null detaches it (the HUD is going away before the session).
  void SetGameUI(IGameUI* gameUI) { _gameUI = gameUI; }

  // Mirrors from the player record: coins, the three prop counts, the running game's
  // score and the best score. The prop labels are set at once; ShowCounters sets the
  // coin, score and best-score labels (the session does it at start).
  void Load();
  void ShowCounters();

  // --- Coins ---------------------------------------------------------------------
  std::int32_t Coin() const { return _coin; }
  // Adds coins to the record (clamped to its range) and mirrors the new total; the HUD
  // counts to it when updateUI, the record is saved when flush, else left for the next
  // Flush. 0 does nothing. A negative amount is a spend and goes through TrySpendCoin.
  void OnAddCoin(std::int32_t coin, bool updateUI, bool flush);
  // Takes `coin` (positive) only when the record holds at least that much; a refused or
  // non-positive spend changes nothing and says false. Every spend goes through here.
  bool TrySpendCoin(std::int32_t coin, bool updateUI, bool flush);
  // A coin trail reached the HUD's counter: it counts to the record's total.
  void OnAddCoinEffect();

  // --- Score ---------------------------------------------------------------------
  // The record's score and best, as saved (from a landing on, with the hit's whole score).
  std::int64_t Score() const { return _score; }
  std::int64_t ScoreBest() const { return _scoreBest; }
  // What the HUD's score and best count to: the record's, less what the replay has
  // still to show.
  std::int64_t ScoreShown() const { return _scoreShown; }
  std::int64_t BestShown() const { return _bestShown; }
  // The mirrors follow the running game's stored score, and the best the higher of
  // both, or the stored best alone when !bestFollows (the lesson's shots). With `show`
  // the HUD counts to them at once; without, a replay will count them in (OnAddScore).
  void SyncScore(bool bestFollows = true, bool show = true);
  // The replay shows `score` earned: the HUD's score counts it in, and the best with it
  // when bestFollows. 0 or less does nothing.
  void OnAddScore(std::int64_t score, bool bestFollows = true);

  // --- Props ---------------------------------------------------------------------
  std::int32_t PropCost(PropType type) const;
  bool hasEnoughCoin(PropType type) const;
  bool hasEnough(PropType propType) const { return propCnt(propType) > 0; }
  std::int32_t propCnt(PropType propType) const;
  // Only with a positive stock: one fewer in stock, the prop's block becomes the current
  // fire block, and the record (count and queue) is saved once. False when refused.
  bool useProp(PropType propType);
  // isDouble false: a checked spend of the price, then one prop, saved together; refused
  // when short. isDouble true (a watched video): two props, no coins. False when refused.
  bool buyProp(PropType type, bool isDouble);
  // Adds to a prop's stock (clamped), mirrors and shows it; saves when flush.
  void addPropCnt(PropType propType, std::int32_t cnt, bool flush);
  // The same by prop block type (10101 to 10103); any other type logs and does nothing.
  void addPropCnt(int blockType, std::int32_t cnt, bool flush);

  // --- Revive --------------------------------------------------------------------
  // Takes the revive's price and saves; false (nothing taken) when short.
  bool PayRevive();

  // The best follows the running game's score now (the lesson has just ended: its shots
  // raised none), saved and shown.
  void RaiseBest();

  // --- Rewards -------------------------------------------------------------------
  // What a hit or a revive earned, worked out once by the session at its landing: the
  // score into the running game (the best with it when bestFollows), the coins (the HUD
  // counts to them as the coin trails arrive) and the rewards at the end of the owed
  // list, saved in one write with what the session put into the record just before (the
  // new grid and queue), so a kill from here on loses nothing. The HUD's score does not
  // move: the replay counts it in (OnAddScore).
  void CreditEarned(const XMEarned& earned, bool bestFollows);
  // Hands owed rewards to the HUD's reward dialog, in order. Each claim (isDouble: by a
  // video) takes its entry off the owed list and grants it, in one write; a notice
  // grants nothing. Headless, each is claimed at once, single. Taken by value: the live
  // owed list may be passed, and a claim made at once erases from it.
  void OfferOwed(std::vector<OwedReward> rewards);
  // The claim of one owed entry; false (nothing granted) when the list holds no such
  // entry, so no reward is granted twice. `reward` may be an entry of the live list.
  bool ClaimOwed(const OwedReward& reward, bool isDouble);
  // Shows the queued dialogs; `callback` when the queue is empty (at once headless).
  void ShowGotDiag(eng::Callback callback);
  // Grants rewards `times` over: coins, prop blocks (a doubled one adds one to stock),
  // clear/brick/double blocks at the head of the queue. Unknown types log an error.
  void _OnGotBlockTypes(std::int32_t times, bool flush, const std::vector<int>& types);

  // --- Saving --------------------------------------------------------------------
  // True while a change of the record has not been saved yet.
  bool Dirty() const { return _dirty; }
  // Saves the record when something is unsaved. Called when the
  // app goes to the background or quits, so a kill loses no credited coin.
  void Flush();
  // The session (or anyone) saved the whole record: nothing is pending.
  void MarkSaved() { _dirty = false; }
  // Flushes whenever `appBackground` is raised (World::OnBackground: the app goes to the
  // background or quits), for as long as this economy lives.
  void FlushOn(eng::Event<>& appBackground);

 private:
  DataMgr& store() const { return _record(); }
  void setPropMirror(PropType type, std::int32_t count);
  // The HUD counts to these, where they changed.
  void showScore(std::int64_t score, std::int64_t best);
  void afterChange(bool flush);

  ChangeFireTypeFn _changeFireType;
  RecordSource _record;
  IGameUI* _gameUI = nullptr;

  std::int32_t _coin = 0;
  std::int64_t _score = 0;
  std::int64_t _scoreBest = 0;
  std::int64_t _scoreShown = 0;
  std::int64_t _bestShown = 0;
  std::int32_t _bombCnt = 0;
  std::int32_t _horiCnt = 0;
  std::int32_t _vertCnt = 0;
  bool _dirty = false;
  eng::Subscription _backgroundSub;
  // Claims handed to the HUD check it, so a claim after the game closed reaches nothing.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
