#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The developer switches. Values are fixed: the list is sorted by them.
enum class TestID : std::int32_t {
  Replay = 0,
  Reset = 1,
  Level = 2,
  Adjust = 3,
  GameOver = 4,
  ShortGuide = 5,
  AddCoin = 6,
  AddBomb = 7,
  AddHori = 8,
  AddVert = 9,
  AdsOff = 11,
  Mute = 12,
};

enum class TIType : std::int32_t {
  Button = 0,
  Toggle = 1,
  Dropdown = 2,
};

// One row of the developer panel.
struct TestItem {
  TestID ID = TestID::Replay;
  int order = 0;
  bool canUse = true;
  TIType type = TIType::Button;
  std::string labelNor;
  bool needRestart = false;  // the change applies to the next game
  bool close = false;        // close the panel once the item is switched on
  std::vector<std::string> optionsName;
  int option = 0;  // 0/1 for toggles, the selected index for drop-downs

  // Never on outside a debug build, whatever the stored option says.
  bool isOn() const;
  int Option() const;
};
