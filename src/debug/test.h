#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/test_item.h"
#include "debug/test_level.h"

// The developer switch registry. Switches live in memory only and start from their
// defaults at every launch; outside a debug build every one of them reads as off.
class Test {
 public:
  // The host's debug flag, read once when the registry is built. The registry is pure:
  // the composition root points it at the host platform (PlatformHelper::isDebug);
  // without a source every switch reads as off.
  static void UseDebugFlag(std::function<bool()> source);
  static bool isOn();
  static std::map<TestID, TestItem>& testItems();
  // The items sorted by `order`; they point into testItems().
  static const std::vector<TestItem*>& itemList();
  static const std::vector<Level>& levels();
  static const std::vector<std::string>& levelNames();

  static bool testRunning(TestID id);
  static void testOn(TestID id);
  static void testOff(TestID id);
  static bool testClose(TestID id);
  // The wall chosen by the Level drop-down ("正常关卡" when none is).
  static const Level& GetLevel();

  // Drops the registry; the next use reads the debug flag and the defaults again.
  static void destroy();

 private:
  struct State {
    bool isOn = false;
    std::vector<Level> levels;
    std::vector<std::string> levelNames;
    std::map<TestID, TestItem> testItems;
    std::vector<TestItem*> itemList;
  };
  static State& state();
  static TestItem* find(TestID id, const char* caller);

  // Defined in test.cpp, so a file that only names a switch carries none of them.
  static std::unique_ptr<State> _state;
  static std::function<bool()> _debugFlag;
};
