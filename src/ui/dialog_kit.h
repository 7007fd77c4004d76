#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/animator.h"
#include "engine/drawable.h"

class AdsHelper;
namespace eng {
class Widget;
}

// What every dialog of the HUD shares: where it is in its life, the disabled look of
// its buttons, its pieces and its animations, so the dialogs look and behave alike.
namespace dialog {

// Closed (inactive) -> Opening (fading in) -> Waiting (for the player) -> Answered (a
// button was pressed, the handler is at work) -> Next (sliding to the next page) or
// Closing (fading out) -> Closed. Only Opening and Waiting come before the player's
// choice: nothing may enable a button after it.
enum class State { Closed, Opening, Waiting, Answered, Next, Closing };
inline bool BeforeAnswer(State s) { return s == State::Opening || s == State::Waiting; }
const char* Name(State s);

inline constexpr const char* kGrayMat = "gray";

// A button's interactable flag, and its picture's material to match (the grey one
// while disabled). Nothing changes when the flag is already right.
void SetButtonState(eng::Widget& button, bool interactable);

// Whether the video buttons may be offered: a rewarded video is ready, or the debug
// switch that turns adverts off grants rewards without one.
bool RewardReady(AdsHelper& ads);
// Whether the dialogs have video buttons at all: not where no advert network exists
// (the debug switch that grants rewards without a video keeps them).
bool VideosOffered(AdsHelper& ads);
// A dialog with a video button opens: when no video is ready, one is asked for, so a
// failed earlier load does not leave the button off for good.
void AskForVideo(AdsHelper& ads);

// The pieces. Positions are UI units from the parent's centre.
// A dialog's root: stretched over `parent`, inactive, with its backdrop "bg".
eng::Widget& Dialog(eng::Widget& parent, const std::string& name);
// A full-screen dimmed backdrop that catches every touch: the dialog is modal.
eng::Widget& Backdrop(eng::Widget& dialog);
// The rounded panel the content stands on.
eng::Widget& Panel(eng::Widget& dialog, glm::vec2 size);
// A picture that does not catch touches.
eng::Widget& Picture(eng::Widget& parent, const std::string& name, const std::string& sprite, glm::vec2 position,
                     glm::vec2 size);
eng::Widget& Text(eng::Widget& parent, const std::string& name, glm::vec2 position, glm::vec2 size, float fontSize,
                  eng::Color color = {1, 1, 1, 1});
// A shaded button ("btn_green", ...) with a caption child "text" (empty: none).
eng::Widget& Button(eng::Widget& parent, const std::string& name, const std::string& sprite, glm::vec2 position,
                    glm::vec2 size);

// What a number's label may show: its glyphs are made when the screen loads
// (eng::Label::alsoShows).
inline constexpr const char* kDigits = "0123456789";

// Gold for numbers and titles, the panel's colours.
inline constexpr eng::Color kGold{1.0f, 0.84f, 0.30f, 1};
inline constexpr eng::Color kPanel{0.17f, 0.16f, 0.33f, 0.97f};
inline constexpr eng::Color kPanelInner{0.25f, 0.24f, 0.46f, 1};

// The dialog fades and grows in (or out) while its backdrop stays put; `endHandler`
// at the end. The backdrop is the dialog's child "bg".
eng::AnimClip PopClip(bool in, float duration, std::string endHandler);
// The content slides out to the left, `outHandler` (swap the content while it is out
// of sight), slides in from the right, `inHandler`.
eng::AnimClip NextClip(float duration, std::string outHandler, std::string inHandler);

}  // namespace dialog
