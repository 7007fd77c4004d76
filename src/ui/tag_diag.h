#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "ui/dialog_kit.h"
#include "ui/layer.h"

namespace eng {
class Animator;
class Widget;
}  // namespace eng

// What the prop and coin dialogs and the settings layer share: they open with a fade,
// wait for one press and report it as a text tag, most of them after fading out. The
// buttons are off until the fade-in has ended and again from the press on; a video
// button only while a rewarded video is ready and only before the press.
class TagDiag : public Layer {
 public:
  using State = dialog::State;
  using CallbackString = std::function<void(const std::string& value)>;

  ~TagDiag() override;

  State state() const { return _state; }
  // From Show until the handler has been called: a second Show is refused meanwhile.
  bool IsOpen() const { return _state != State::Closed; }
  // The tag of the last press.
  const std::string& btnTag() const { return _btnTag; }

  // Buttons on as after the fade-in, if the player has not pressed one yet.
  void OnUpdateBtnState();
  void OnFadeInDone();
  void OnFadeOutDone();

 protected:
  // What a press does after its click sound.
  enum class Press {
    Close,   // buttons off, fade out, then report the tag
    Report,  // report the tag at once, stay open and waiting
    Note,    // keep the tag, nothing else
  };

  TagDiag(eng::World& world, AdsHelper& ads, eng::Widget& parent, const char* name, float designWidth,
          std::string firstTag = {});

  // A button of the dialog; `video` marks the one that needs a rewarded video.
  eng::Widget& addButton(eng::Widget& parent, const char* name, const std::string& sprite, glm::vec2 position,
                         glm::vec2 size, bool video);
  // Opens with `callback` for the press; refused (false, logged) while open.
  bool open(const char* who, CallbackString callback);
  // Whether this opening offers the video button (not where no advert network exists).
  bool VideoShown() const;
  void press(const char* tag, Press what);

 private:
  void _UpdateAllBtnState(bool interactable, bool excludeReward);

  eng::Animator* animator = nullptr;
  eng::Widget* _video = nullptr;
  std::vector<eng::Widget*> _buttons;  // every button but the video one
  std::vector<eng::Subscription> _clicks;
  CallbackString callback;
  std::string _btnTag;
  State _state = State::Closed;
  AdsHelper& _ads;  // the facade, borrowed: it outlives the HUD
  eng::Subscription _rewardReady;
};
