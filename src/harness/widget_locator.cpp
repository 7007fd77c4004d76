#include "harness/widget_locator.h"

namespace {

const eng::Widget* owningButton(const eng::Widget* w) {
  for (; w; w = w->Parent())
    if (w->button) return w;
  return nullptr;
}

bool related(const eng::Widget& a, const eng::Widget& b) {
  return &a == &b || a.IsAncestorOf(b) || b.IsAncestorOf(a);
}

}  // namespace

ClickTarget LocateClickTarget(eng::Canvas& canvas, std::string_view path) {
  ClickTarget t;
  const std::string quoted = "\"" + std::string(path) + "\"";
  const eng::Widget* w = canvas.Root().Find(path);
  if (!w) {
    t.error = "no widget " + quoted;
    return t;
  }
  if (!w->ActiveInHierarchy()) {
    t.error = "widget " + quoted + " is hidden";
    return t;
  }
  if (const eng::Widget* b = owningButton(w); b && !b->button->interactable) {
    t.error = "widget " + quoted + " is disabled";
    return t;
  }
  t.centre = canvas.ScreenRect(*w).Center();
  if (const eng::Widget* hit = canvas.HitTest(t.centre); hit && !related(*hit, *w))
    t.error = "widget " + quoted + " is covered by \"" + hit->name + "\"";
  return t;
}
