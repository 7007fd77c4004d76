#pragma once
#include <string>
#include <string_view>

// A key with the modifiers that change its meaning, by SDL's key name ("Q", "Return",
// "F11"). Script lines write it as "Ctrl+Q" or "Alt+Return".
struct KeyChord {
  std::string name;
  bool ctrl = false;
  bool alt = false;
};

KeyChord ParseKeyChord(std::string_view text);

// What the desktop itself does with a key; everything else goes to the current screen.
enum class DesktopAction {
  Forward,           // the screen's: Escape, Space, P, arrows ...
  Drop,              // another program's shortcut (Ctrl or Alt held): nobody's
  ToggleFullscreen,  // F11, Alt+Enter
  Quit,              // Ctrl+Q
  ToggleMute,        // M
};

DesktopAction DesktopActionFor(const KeyChord& key);
