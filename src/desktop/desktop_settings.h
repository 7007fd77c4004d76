#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "save/storage.h"

// What the desktop remembers between runs, apart from the game's own record: where the
// window was, how big, whether fullscreen, whether muted. A small JSON file.
struct DesktopSettings {
  // The smallest side a window opens with, asked (--window) or remembered: a window
  // shrunk to a sliver is not opened that way again.
  static constexpr int kMinSide = 64;
  struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
  };
  struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
  };
  std::optional<Size> windowSize;  // the windowed size, also while fullscreen
  std::optional<Point> windowPos;
  bool fullscreen = false;
  bool muted = false;
  bool operator==(const DesktopSettings&) const = default;
};

// Inside the data folder when one was given (tests stay sealed), else
// $XDG_CONFIG_HOME/mergewall, else ~/.config/mergewall; the file is desktop.json.
std::filesystem::path DesktopSettingsFile(const std::string& dataDir);

// Fields that are missing or out of range keep their defaults; `problem` names what
// was wrong with the text, empty when nothing was.
DesktopSettings ParseDesktopSettings(std::string_view json, std::string& problem);
std::string FormatDesktopSettings(const DesktopSettings& settings);

// A missing file gives the defaults quietly, a damaged one with a log line.
DesktopSettings LoadDesktopSettings(const std::filesystem::path& file);
// Replaces the file crash-safely, in the storage the records are kept in (so the browser
// copies it to the page's storage too); false (logged) when it cannot be written.
bool SaveDesktopSettings(const std::filesystem::path& file, const DesktopSettings& settings,
                         Storage& storage = ProcessStorage());
