#include "debug/test.h"

#include <algorithm>

#include "ground/logger.h"

namespace {

TestItem item(TestID id, TIType type, std::string label, int option, bool needRestart, bool close) {
  TestItem made;
  made.ID = id;
  made.order = static_cast<int>(id);
  made.type = type;
  made.labelNor = std::move(label);
  made.option = option;
  made.needRestart = needRestart;
  made.close = close;
  return made;
}

std::vector<TestItem> defaultItems(const std::vector<std::string>& levelNames) {
  using enum TIType;
  std::vector<TestItem> items{
      item(TestID::Replay, Button, "重新开始", 0, false, false),
      item(TestID::Reset, Button, "重置数据", 0, true, false),
      item(TestID::Level, Dropdown, "测试关卡", 0, true, false),
      item(TestID::Adjust, Toggle, "相机调整", 0, false, true),
      item(TestID::GameOver, Toggle, "命悬一线", 0, true, false),
      item(TestID::ShortGuide, Toggle, "简短引导", 0, true, false),
      item(TestID::AddCoin, Button, "+金币", 0, false, false),
      item(TestID::AddBomb, Button, "+炸弹道具", 0, false, false),
      item(TestID::AddHori, Button, "+横消道具", 0, false, false),
      item(TestID::AddVert, Button, "+竖消道具", 0, false, false),
      // Adverts stay off in a debug build until this is switched off.
      item(TestID::AdsOff, Toggle, "关闭广告", 1, false, false),
      item(TestID::Mute, Toggle, "关闭音效", 0, false, false),
  };
  for (TestItem& entry : items) {
    if (entry.ID == TestID::Level) entry.optionsName = levelNames;
  }
  return items;
}

}  // namespace

std::unique_ptr<Test::State> Test::_state;
std::function<bool()> Test::_debugFlag;

bool TestItem::isOn() const { return Test::isOn() && canUse && option > 0; }

// Unlike isOn(), this ignores canUse, so a disabled item still reports its stored option.
int TestItem::Option() const { return Test::isOn() ? option : 0; }

Test::State& Test::state() {
  if (_state) return *_state;
  auto built = std::make_unique<State>();
  // _state is still empty while this runs, so the flag source must not call back into Test: that
  // would start another build inside this one.
  built->isOn = _debugFlag && _debugFlag();
  built->levels = testLevels();
  // The names must be complete before defaultItems copies them into the Level item.
  for (const Level& level : built->levels) built->levelNames.push_back(level.name);
  for (TestItem& made : defaultItems(built->levelNames)) built->testItems.emplace(made.ID, std::move(made));
  // Map nodes don't move when others are added, and State itself stays on the heap, so these
  // pointers hold until _state is reset.
  for (auto& [id, entry] : built->testItems) built->itemList.push_back(&entry);
  std::stable_sort(built->itemList.begin(), built->itemList.end(),
                   [](const TestItem* a, const TestItem* b) { return a->order < b->order; });
  _state = std::move(built);
  return *_state;
}

// Pointers and references taken from the registry, such as those from itemList() or GetLevel(),
// dangle after this.
void Test::destroy() { _state.reset(); }

void Test::UseDebugFlag(std::function<bool()> source) {
  _debugFlag = std::move(source);
  _state.reset();  // built again with the new flag on next use
}

bool Test::isOn() { return state().isOn; }
std::map<TestID, TestItem>& Test::testItems() { return state().testItems; }
const std::vector<TestItem*>& Test::itemList() { return state().itemList; }
const std::vector<Level>& Test::levels() { return state().levels; }
const std::vector<std::string>& Test::levelNames() { return state().levelNames; }

TestItem* Test::find(TestID id, const char* caller) {
  auto& items = state().testItems;
  const auto found = items.find(id);
  if (found != items.end()) return &found->second;
  Logger::LogErrorFormat("Test.{0} id: {1} not handled", caller, static_cast<int>(id));
  return nullptr;
}

bool Test::testRunning(TestID id) {
  if (!isOn()) return false;
  const TestItem* entry = find(id, "testRunning");
  return entry != nullptr && entry->isOn();
}

void Test::testOn(TestID id) {
  TestItem* entry = find(id, "testOn");
  // An option already above 0 is kept, so a drop-down at index 3 isn't set back to 1. With the
  // debug flag off the 1 is stored but still reads as off.
  if (entry != nullptr && !entry->isOn()) entry->option = 1;
}

void Test::testOff(TestID id) {
  TestItem* entry = find(id, "testOff");
  // When isOn() is already false because of the debug flag or canUse, the stored option stays as
  // it was.
  if (entry != nullptr && entry->isOn()) entry->option = 0;
}

bool Test::testClose(TestID id) {
  const TestItem* entry = find(id, "testClose");
  return entry != nullptr && entry->close;
}

// The panel writes the drop-down index as it stands; an index past the list falls back
// to the normal wall instead of reading beyond it.
const Level& Test::GetLevel() {
  const auto& all = levels();
  // Outside a debug build Option() gives 0, which selects the first level whatever index is
  // stored.
  const int index = testItems().at(TestID::Level).Option();
  if (index >= 0 && index < static_cast<int>(all.size())) return all[index];
  Logger::LogErrorFormat("Test.GetLevel option: {0} out of range", index);
  return all.front();
}
