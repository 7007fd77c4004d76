/*
 * Builds and edits a tree of UI widgets in which each parent owns its children and each child
 * points back at its parent. Layout is stored as anchors and offsets, and LayoutRect turns these
 * into a rectangle once the parent's is known, so rectangles must be worked out from the root
 * down.
 */
#include "engine/widget.h"
#include "engine/tree_path.h"

#include <algorithm>

#include "engine/animator.h"
#include "ground/logger.h"

namespace eng {

Widget::Widget(std::string widgetName) : name(std::move(widgetName)) {}
Widget::~Widget() = default;

Label& Widget::AddLabel(std::string text) {
  // Replaces an earlier label with a default one, whereas AddButton and AddAnimator return the one
  // already there.
  label.emplace();
  label->text = std::move(text);
  return *label;
}

Image& Widget::AddImage(Sprite sprite) {
  image.emplace();
  image->sprite = std::move(sprite);
  raycastTarget = true;
  return *image;
}

Button& Widget::AddButton() {
  if (!button) button = std::make_unique<Button>();
  raycastTarget = true;
  return *button;
}

Animator& Widget::AddAnimator(TweenMgr& tweens) {
  if (!_animator) _animator = std::make_unique<Animator>(*this, tweens);
  return *_animator;
}

void Widget::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = anchor;
  // With pivot 0.5, position -200 and size 80, the offsets on that axis run from -240 to -160.
  offsetMin = position - pivot * size;
  offsetMax = offsetMin + size;
}

void Widget::SetSize(glm::vec2 size) {
  const glm::vec2 at = offsetMin + pivot * (offsetMax - offsetMin);
  offsetMin = at - pivot * size;
  offsetMax = offsetMin + size;
}

void Widget::SetNativeSize() {
  if (image) SetSize(image->sprite.size);
}

Widget& Widget::CreateChild(std::string childName) {
  auto child = std::make_unique<Widget>(std::move(childName));
  child->_parent = this;
  _children.push_back(std::move(child));
  return *_children.back();
}

void Widget::Destroy() {
  if (!_parent) {
    Logger::LogError("Widget.Destroy: the canvas root is owned by its canvas");
    return;
  }
  auto& siblings = _parent->_children;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
  // Ownership moves to a local first, so the widget leaves the sibling list before it is
  // destroyed. It dies when this function returns; the caller must not touch it afterwards.
  std::unique_ptr<Widget> self = std::move(*it);
  siblings.erase(it);
}

Widget* Widget::Find(std::string_view path) { return FindByPath(this, path); }

bool Widget::IsAncestorOf(const Widget& other) const {
  for (const Widget* p = other._parent; p; p = p->_parent)
    if (p == this) return true;
  return false;
}

bool Widget::ActiveInHierarchy() const {
  for (const Widget* w = this; w; w = w->_parent)
    if (!w->_active) return false;
  return true;
}

void Widget::SetActive(bool active) {
  // Setting the same state again raises nothing. Children get no event of their own when a parent
  // is switched.
  if (_active == active) return;
  _active = active;
  if (active)
    OnEnable.Raise();
  else
    OnDisable.Raise();
}

Rect Widget::LayoutRect(const Rect& parent) const {
  const glm::vec2 size = parent.Size();
  // In a parent 1000 wide starting at 0, anchors of 1 with offsets -240 and -160 give 760 to 840.
  return {parent.min + anchorMin * size + offsetMin, parent.min + anchorMax * size + offsetMax};
}

}  // namespace eng
