#include "desktop/desktop_keys.h"

#include <algorithm>
#include <cctype>

namespace {

bool same(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

KeyChord ParseKeyChord(std::string_view text) {
  KeyChord key;
  // The last '+' parts the name from the modifiers, so "Keypad +" and "+" stay keys.
  for (size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size();
       plus = text.find('+')) {
    const std::string_view mod = text.substr(0, plus);
    if (same(mod, "Ctrl")) key.ctrl = true;
    else if (same(mod, "Alt")) key.alt = true;
    else break;
    text.remove_prefix(plus + 1);
  }
  key.name = std::string(text);
  return key;
}

DesktopAction DesktopActionFor(const KeyChord& key) {
  const bool enter = same(key.name, "Return") || same(key.name, "Keypad Enter");
  if (same(key.name, "F11") || (key.alt && !key.ctrl && enter)) return DesktopAction::ToggleFullscreen;
  if (key.ctrl && !key.alt && same(key.name, "Q")) return DesktopAction::Quit;
  if (key.ctrl || key.alt) return DesktopAction::Drop;
  if (same(key.name, "M")) return DesktopAction::ToggleMute;
  return DesktopAction::Forward;
}
