#pragma once
#include <functional>
#include <string>
#include <vector>

#include "debug/test_item.h"

// One row of the developer panel, bound to a switch of the registry. The view draws it
// by kind (button, toggle, drop-down) and calls its handler; every row reports its item
// to the panel's click handler.
class DTItem {
 public:
  using OnClickCallback = std::function<void(TestItem& item)>;
  virtual ~DTItem() = default;

  void InitWith(TestItem& item, OnClickCallback callback);
  // Label, interactivity, restart marker and current value again from the item.
  virtual void UpdateState();
  // A button row only reports the click.
  virtual void onClick();

  TestItem& item() const { return *_item; }
  std::string label;
  bool selectable = true;
  bool flag = false;  // the restart marker: the change applies to the next game

 protected:
  void report();
  TestItem* _item = nullptr;
  OnClickCallback _onClick;
};

class DTButton final : public DTItem {};

class DTToggle final : public DTItem {
 public:
  void UpdateState() override;
  // The view has flipped `toggle`: its state goes into the item's option.
  void onClick() override;
  bool toggle = false;
};

class DTDropdown final : public DTItem {
 public:
  void UpdateState() override;
  // A new index chosen; one outside the list is refused.
  void OnValueChanged(int value);
  int dropdown = 0;
  std::vector<std::string> optionList;
};
