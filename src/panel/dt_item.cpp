/*
 * A row copies what it shows from its bound item, and a click goes the other way: the handler
 * writes the new choice into the item, then report() hands that item to the callback, which
 * therefore sees the updated option. Before InitWith the handlers do nothing.
 */
#include "panel/dt_item.h"

#include "ground/logger.h"

void DTItem::InitWith(TestItem& item, OnClickCallback callback) {
  _item = &item;
  _onClick = std::move(callback);
  UpdateState();
}

void DTItem::UpdateState() {
  if (!_item) return;
  label = _item->labelNor;
  selectable = _item->canUse;
  flag = _item->needRestart;
}

void DTItem::report() {
  if (_item && _onClick) _onClick(*_item);
}

void DTItem::onClick() {
  if (selectable) report();
}

void DTToggle::UpdateState() {
  DTItem::UpdateState();
  if (_item) toggle = _item->isOn();
}

void DTToggle::onClick() {
  if (!_item || !selectable) return;
  _item->option = toggle ? 1 : 0;
  report();
}

void DTDropdown::UpdateState() {
  DTItem::UpdateState();
  if (!_item) return;
  optionList = _item->optionsName;
  dropdown = _item->Option();
}

void DTDropdown::OnValueChanged(int value) {
  if (!_item || !selectable) return;
  if (value < 0 || value >= static_cast<int>(optionList.size())) {
    Logger::LogErrorFormat("DTDropdown.OnValueChanged value: {0} outside {1} options; ignored", value,
                           optionList.size());
    // Copies the item's unchanged option back, so the row drops the refused index.
    UpdateState();
    return;
  }
  dropdown = value;
  _item->option = value;
  report();
}
