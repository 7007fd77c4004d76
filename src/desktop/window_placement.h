#pragma once
#include <optional>
#include <string>
#include <vector>

#include "desktop/desktop_settings.h"

// Where the window opens: the size asked on the command line, else the remembered one,
// else the default; never larger than the display it opens on, and never off it.
struct DisplayBounds {
  int x = 0, y = 0, w = 0, h = 0;  // usable area, in the window system's units
};

struct WindowPlacement {
  DesktopSettings::Size size;
  std::optional<DesktopSettings::Point> pos;  // none: centred
  bool fullscreen = false;
  std::string note;  // why the size or position was changed, for the log; empty if not
};

// `asked` (--window) wins over what was remembered and opens windowed where it is put.
WindowPlacement PlaceWindow(std::optional<DesktopSettings::Size> asked, const DesktopSettings& remembered,
                            DesktopSettings::Size fallback, const std::vector<DisplayBounds>& displays);
