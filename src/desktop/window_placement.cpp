#include "desktop/window_placement.h"

#include <algorithm>

namespace {

using Size = DesktopSettings::Size;
using Point = DesktopSettings::Point;

// The display the remembered window's centre was on, else the first.
const DisplayBounds* displayFor(const std::optional<Point>& pos, Size size, const std::vector<DisplayBounds>& displays) {
  if (displays.empty()) return nullptr;
  if (pos) {
    const int cx = pos->x + size.w / 2, cy = pos->y + size.h / 2;
    for (const DisplayBounds& d : displays)
      if (cx >= d.x && cx < d.x + d.w && cy >= d.y && cy < d.y + d.h) return &d;
  }
  return &displays.front();
}

std::string text(Size s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

}  // namespace

WindowPlacement PlaceWindow(std::optional<Size> asked, const DesktopSettings& remembered, Size fallback,
                            const std::vector<DisplayBounds>& displays) {
  WindowPlacement p;
  p.size = asked ? *asked : remembered.windowSize.value_or(fallback);
  p.fullscreen = !asked && remembered.fullscreen;
  if (!asked) p.pos = remembered.windowPos;
  const Size held{std::max(p.size.w, DesktopSettings::kMinSide), std::max(p.size.h, DesktopSettings::kMinSide)};
  if (held != p.size) p.note = "the remembered window " + text(p.size) + " is too small; it opens at " + text(held);
  p.size = held;
  const DisplayBounds* d = displayFor(p.pos, p.size, displays);
  if (!d || d->w <= 0 || d->h <= 0) return p;
  const Size fitted{std::min(p.size.w, d->w), std::min(p.size.h, d->h)};
  if (fitted != p.size && p.note.empty())
    p.note = "the window " + text(p.size) + " does not fit the display (" + text({d->w, d->h}) + "); it opens at " +
             text(fitted);
  p.size = fitted;
  if (p.pos) {
    const Point kept{std::clamp(p.pos->x, d->x, d->x + d->w - p.size.w), std::clamp(p.pos->y, d->y, d->y + d->h - p.size.h)};
    if (kept != *p.pos && p.note.empty()) p.note = "the remembered window position was off the display; moved onto it";
    p.pos = kept;
  }
  return p;
}
