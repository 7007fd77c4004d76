#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "play/guide.h"

// One-method callbacks of the HUD's flows; an empty one is skipped.
using Callback = std::function<void()>;
using CallbackBool = std::function<void(bool value)>;

// What earned a reward shown in the reward dialog.
enum class GotDiagType : std::int32_t {
  MERGE = 0,     // a merge reached 256, 512, 1024 or 2048
  QUESTION = 1,  // a question block was hit
};

// What the game session controller asks of the HUD. GameUI (library ui) implements it.
class IGameUI {
 public:
  virtual ~IGameUI() = default;

  // The prop buttons are usable only while the player may fire.
  virtual void _UpdateBtnState(bool interactable) = 0;

  // Counters: with `animate` the label counts to the value over 0.3 s, else it shows
  // the value at once.
  virtual void UpdateCoin(std::int32_t coin, bool animate) = 0;
  virtual void UpdateScore(std::int64_t score, bool animate) = 0;
  virtual void UpdateScoreBest(std::int64_t score, bool animate) = 0;
  virtual void UpdateBombCnt(std::int32_t bombCnt) = 0;
  virtual void UpdateHoriCnt(std::int32_t horiCnt) = 0;
  virtual void UpdateVertCnt(std::int32_t vertCnt) = 0;

  // Plays the entrance; when it ends the HUD calls ISession::OnUIEnterDone, once.
  virtual void Enter() = 0;
  // The wall reached the line: pauses, opens the end dialog, and carries the choice out
  // (restart reloads the screen; a revive resumes, then calls reviveCallback, which
  // pushes the wall back and saves the record).
  virtual void ShowEnd(Callback reviveCallback) = 0;
  // How long the end dialog takes to get out of the way once a revive closes it: the
  // rows the revive empties go after it, in sight.
  virtual float EndClosingSeconds() const { return 0; }
  // Queues a reward; callback(isDouble) once, when the player has claimed it (true:
  // doubled by a video). ShowGotDiag shows the queue and calls back once it has closed.
  virtual void AddGotDiag(GotDiagType gotType, std::int32_t blockType, CallbackBool callback,
                          std::vector<std::int32_t> types) = 0;
  virtual void ShowGotDiag(Callback callback) = 0;
  // Logs when the reward dialog is open or still holds rewards.
  virtual void _ConfirmGotDiagEmpty() = 0;

  // A merge shows its new value at world point `at`, worth `score`: a "+N" rises from it.
  virtual void ShowMergeScore(std::int64_t /*score*/, glm::vec3 /*at*/) {}
  // The shot's `pass`-th merge pass (the fired block's own merge is the first) is under
  // way: from the third on a chain counter shows it, centred on world point `at`.
  virtual void ShowChain(int /*pass*/, glm::vec3 /*at*/) {}

  // Where coin trails end: the world point in front of the coin counter.
  virtual glm::vec3 CoinPosition() const = 0;
  // Whether the guide runs in this game.
  virtual bool HasGuide() const = 0;
  // The tutorial, where this HUD has one.
  virtual IGuide* guideLayer() const { return nullptr; }
};
