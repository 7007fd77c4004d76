#include "desktop/desktop_keys.h"

#include <gtest/gtest.h>

TEST(DesktopKeys, ChordsParseFromScriptNames) {
  struct Case {
    const char* text;
    const char* name;
    bool ctrl, alt;
  };
  const Case cases[] = {
      {"Escape", "Escape", false, false},   {"Ctrl+Q", "Q", true, false},
      {"alt+Return", "Return", false, true}, {"Ctrl+Alt+Delete", "Delete", true, true},
      {"Keypad +", "Keypad +", false, false}, {"+", "+", false, false},
      {"Ctrl++", "+", true, false},           {"Shift+A", "Shift+A", false, false},
  };
  for (const Case& c : cases) {
    const KeyChord k = ParseKeyChord(c.text);
    EXPECT_EQ(k.name, c.name) << c.text;
    EXPECT_EQ(k.ctrl, c.ctrl) << c.text;
    EXPECT_EQ(k.alt, c.alt) << c.text;
  }
}

TEST(DesktopKeys, TheDesktopKeepsItsOwnKeysAndForwardsTheScreensKeys) {
  using A = DesktopAction;
  struct Case {
    KeyChord key;
    A action;
  };
  const Case cases[] = {
      {{"F11"}, A::ToggleFullscreen},        {{"Return", false, true}, A::ToggleFullscreen},
      {{"Keypad Enter", false, true}, A::ToggleFullscreen},
      {{"Return"}, A::Forward},              // plain Enter is the screen's
      {{"Q", true, false}, A::Quit},         {{"q", true, false}, A::Quit},
      {{"Q"}, A::Forward},                   // Q alone quits nothing
      {{"M"}, A::ToggleMute},                {{"m"}, A::ToggleMute},
      {{"M", true, false}, A::Drop},         // nor does Ctrl+M mute
      {{"Escape"}, A::Forward},              {{"Space"}, A::Forward},
      {{"P"}, A::Forward},                   {{"Escape", false, true}, A::Drop},
      {{"Tab", false, true}, A::Drop},       {{"Q", true, true}, A::Drop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DesktopActionFor(c.key), c.action)
        << (c.key.ctrl ? "Ctrl+" : "") << (c.key.alt ? "Alt+" : "") << c.key.name;
}
