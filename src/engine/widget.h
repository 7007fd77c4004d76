#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/drawable.h"
#include "engine/event.h"
#include "engine/lifetime.h"

namespace eng {

class Animator;

enum class TextAlign { Left, Center, Right };

struct Label {
  std::string text;
  float fontSize = 48;  // UI units
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};
  // "\n" always breaks a line; with wrap, lines also break at the widget's width.
  bool wrap = false;
  float lineSpacing = 1.2f;  // line height as a multiple of fontSize
  // Without wrap: text wider than the widget is drawn smaller until it fits (a counter
  // that may grow long, beside other widgets).
  bool shrinkToFit = false;
  // Characters it may show later besides `text` (a counter's digits, the other texts a
  // dialog puts here): their glyphs are made when the screen loads, not in the frame
  // they first show.
  std::string alsoShows;
};

// A picture: a texture or a procedural picture, by name, with its own size in UI units.
struct Sprite {
  std::string name;
  glm::vec2 size{100, 100};
};

struct Image {
  Sprite sprite;  // empty name: a plain rectangle of `color`
  Color color{1, 1, 1, 1};
  std::string material;  // empty: the default look; e.g. "gray" for a disabled button
  // Other pictures it may show (a dialog's picture of each reward): painted when the
  // screen loads too.
  std::vector<std::string> alsoShows;
};

struct Button {
  bool interactable = true;
  Color disabledTint{0.6f, 0.6f, 0.6f, 1};  // applied by the renderer while not interactable
  Event<> OnClick;
};

// An axis-aligned rectangle (UI units or pixels, origin bottom-left).
struct Rect {
  glm::vec2 min{0}, max{0};
  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// A UI element. Its rectangle is laid out in its parent's: anchors are fractions of the
// parent rectangle, offsets are UI units added to the anchored corners. `scale` (about
// the pivot), `shift` and `alpha` are for animation and pass on to the children.
// A widget owns its children; later children draw on top of earlier ones.
class Widget {
 public:
  explicit Widget(std::string name = {});
  ~Widget();
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;

  std::string name;
  glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
  glm::vec2 offsetMin{-50}, offsetMax{50};
  glm::vec2 pivot{0.5f};
  glm::vec2 scale{1};
  glm::vec2 shift{0};
  float alpha = 1;

  std::optional<Label> label;
  std::optional<Image> image;
  std::unique_ptr<Button> button;
  // Whether the widget catches touches. Set for images and buttons by default.
  bool raycastTarget = false;
  // Extra say in hit tests (e.g. a mask with a hole): false lets the touch through.
  std::function<bool(glm::vec2 screenPixels)> hitFilter;

  Label& AddLabel(std::string text = {});
  Image& AddImage(Sprite sprite = {});
  Button& AddButton();
  Animator& AddAnimator(class TweenMgr& tweens);
  Animator* GetAnimator() const { return _animator.get(); }

  // Layout helpers.
  void SetAnchors(glm::vec2 min, glm::vec2 max) { anchorMin = min; anchorMax = max; }
  void SetOffsets(glm::vec2 min, glm::vec2 max) { offsetMin = min; offsetMax = max; }
  void Stretch() { SetAnchors({0, 0}, {1, 1}); SetOffsets({0, 0}, {0, 0}); }
  // Size and place for point anchors: the pivot sits at `position` from the anchor.
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
  void SetSize(glm::vec2 size);  // keeps the pivot where it is
  void SetNativeSize();          // the image's sprite size

  // Hierarchy.
  Widget* Parent() const { return _parent; }
  const std::vector<std::unique_ptr<Widget>>& Children() const { return _children; }
  Widget& CreateChild(std::string childName);
  void Destroy();  // removes this widget and its subtree from the parent
  Widget* Find(std::string_view path);
  bool IsAncestorOf(const Widget& other) const;

  // Activity. Turning a widget on raises OnEnable (a dialog's animator plays its entry
  // clip then); turning it off raises OnDisable.
  bool ActiveSelf() const { return _active; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);
  Event<> OnEnable;
  Event<> OnDisable;

  // The rectangle in the parent's frame, before this widget's scale and shift.
  Rect LayoutRect(const Rect& parentRect) const;

  LifeToken Token() const { return _life.Token(); }

 private:
  Widget* _parent = nullptr;
  std::vector<std::unique_ptr<Widget>> _children;
  std::unique_ptr<Animator> _animator;
  bool _active = true;
  Lifetime _life;
};

}  // namespace eng
