#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "play/igame_ui.h"
#include "ui/dialog_kit.h"
#include "ui/layer.h"
#include "ui/quest_cmd.h"

namespace eng {
class Animator;
class Widget;
}  // namespace eng

// The reward dialog: shows the queued rewards of a shot one after another, each with the
// block that earned it, the reward and two buttons: claim, or double by watching a
// rewarded video. Each choice goes to the command's own handler; the dialog closes
// when the last one has been answered and its handler calls Hide.
//
// Widgets under the HUD: GotDiag/claim, GotDiag/double (buttons), GotDiag/panel/...
class GotDiag final : public Layer {
 public:
  using Type = GotDiagType;
  using State = dialog::State;
  static constexpr const char* CLAIM = "claim";
  static constexpr const char* DOUBLE = "double";
  static constexpr const char* kName = "GotDiag";

  GotDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, float designWidth);
  ~GotDiag() override;

  // Queues a reward; allowed at any time, also while the dialog shows.
  void Add(Type gotType, std::int32_t blockType, CallbackStringBool callback, std::vector<std::int32_t> types);
  // Shows the queue; `callback` once, when the dialog has closed (at once when nothing
  // is queued). On an open dialog it changes nothing but adds the callback: every
  // callback given is called, once, when the dialog closes. A reward queued after the
  // last answer is shown before the dialog closes, never dropped.
  void Show(Callback callback);
  void Hide();
  // Logs unless the dialog is closed and nothing is queued.
  void _ConfirmEmpty() const;
  void OnUpdateBtnState();

  void OnClickClaim();
  void OnClickDouble();

  State state() const { return _state; }
  bool IsOpen() const { return _state != State::Closed; }
  std::size_t QueueSize() const { return questCmds.size(); }
  const QuestCmd* CurrentCmd() const { return curCmd.get(); }

 private:
  void build();
  void _nextCmd(bool init);
  void _updateContent();
  void _UpdateAllBtnState(bool interactable, bool excludeReward);
  void OnAnimFadeInDone();
  void OnAnimNextOutDone();
  void OnAnimNextDone();
  void OnAnimFadeOutDone();
  void _onDone();
  void click(const char* tag);

  // Widgets (owned by the canvas, under Root()).
  eng::Widget* totalLabel = nullptr;
  eng::Widget* rewardLabel = nullptr;
  eng::Widget* titleLabel = nullptr;
  eng::Widget* descLabel = nullptr;
  eng::Widget* image = nullptr;
  eng::Widget* imageGot = nullptr;
  eng::Widget* coinLabel = nullptr;
  eng::Widget* buttonAds = nullptr;
  eng::Widget* buttonClaim = nullptr;
  eng::Widget* textClaim = nullptr;
  eng::Animator* animator = nullptr;

  // Pictures.
  std::string sprite256 = "block_7", sprite512 = "block_8", sprite1024 = "block_9", spriteQuest = "block_10002";
  std::vector<std::string> sprites2k = {"block_10"};
  std::map<std::int32_t, std::string> spritesDict;

  std::deque<std::shared_ptr<const QuestCmd>> questCmds;
  std::vector<Callback> OnDoneCallbacks;  // every Show's completion, each called once
  std::shared_ptr<const QuestCmd> curCmd;
  State _state = State::Closed;
  AdsHelper& _ads;  // the facade, borrowed: it outlives the HUD
  eng::Subscription _rewardReady;
  eng::Subscription _claimSub, _doubleSub;
};
