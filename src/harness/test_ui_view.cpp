#include "harness/test_ui_view.h"

#include <imgui.h>

#include <algorithm>

#include "debug/test.h"
#include "engine/world.h"
#include "panel/panel_owner.h"
#include "panel/test_ui.h"

namespace {

void restartMarker(const DTItem& row) {
  if (!row.flag) return;
  ImGui::SameLine();
  ImGui::TextColored({1, 0.6f, 0.2f, 1}, "(R)");
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("applies to the next game");
}

void drawRow(DTItem& row) {
  ImGui::PushID(&row);
  ImGui::BeginDisabled(!row.selectable);
  if (auto* toggle = dynamic_cast<DTToggle*>(&row)) {
    if (ImGui::Checkbox(row.label.c_str(), &toggle->toggle)) toggle->onClick();
  } else if (auto* drop = dynamic_cast<DTDropdown*>(&row)) {
    const int count = static_cast<int>(drop->optionList.size());
    const char* shown = drop->dropdown >= 0 && drop->dropdown < count ? drop->optionList[drop->dropdown].c_str() : "";
    if (ImGui::BeginCombo(row.label.c_str(), shown)) {
      for (int i = 0; i < count; ++i) {
        if (ImGui::Selectable(drop->optionList[i].c_str(), i == drop->dropdown)) drop->OnValueChanged(i);
      }
      ImGui::EndCombo();
    }
  } else if (ImGui::Button(row.label.c_str(), {-1, 0})) {
    row.onClick();
  }
  ImGui::EndDisabled();
  restartMarker(row);
  ImGui::PopID();
}

void drawCamera(CameraAdjust& cam) {
  using Axis = CameraAdjust::Axis;
  // Beside the list on a wide window, under it on a portrait one.
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(screen.x >= 700 ? ImVec2{350, 10} : ImVec2{10, 490}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({320, 0}, ImGuiCond_FirstUseEver);
  bool open = true;
  if (ImGui::Begin("CameraAdjust", &open)) {
    for (Axis a : {Axis::Y, Axis::Z, Axis::RX, Axis::W}) {
      const auto& s = cam.slider(a);
      float value = s.value;
      ImGui::PushID(static_cast<int>(a));
      ImGui::TextUnformatted(s.label.c_str());
      ImGui::SetNextItemWidth(-1);
      if (ImGui::SliderFloat("##v", &value, s.range.first, s.range.second, "%.4f")) cam.OnValueChanged(a, value);
      ImGui::PopID();
    }
    bool fine = cam.fine();
    if (ImGui::Checkbox("fine", &fine)) cam.OnFineChanged(fine);
    if (cam.WallMoveHeld()) ImGui::TextDisabled("wall waits for the block to land");
    if (ImGui::Button("Save")) cam.OnClickSave();
    ImGui::SameLine();
    if (ImGui::Button("Reset")) cam.OnClickReset();
    ImGui::SameLine();
    if (ImGui::Button("Close")) open = false;
  }
  ImGui::End();
  if (!open) cam.OnClickClose();
}

}  // namespace

TestUI* CurrentDebugPanel(eng::World& world) {
  auto* owner = dynamic_cast<IDebugPanelOwner*>(world.screens.Current());
  return owner ? owner->DebugPanel() : nullptr;
}

void DrawTestUI(TestUI& ui) {
  if (ui.PanelVisible()) {
    ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize({330, 0}, ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("TestUI", &open)) {
      ImGui::TextUnformatted(ui.VersionText().c_str());
      ImGui::TextUnformatted(ui.CountersText().c_str());
      ImGui::Separator();
      // The list scrolls when the window is too short for every row.
      const float rows = ImGui::GetFrameHeightWithSpacing() * float(ui.Rows().size()) + 4;
      ImGui::BeginChild("rows", {0, std::min(rows, ImGui::GetIO().DisplaySize.y * 0.6f)}, false);
      for (const auto& row : ui.Rows()) drawRow(*row);
      ImGui::EndChild();
    }
    ImGui::End();
    // The window's own close goes the way the debug button does.
    if (!open && ui.PanelVisible()) ui.OnClickDebug();
  }
  if (ui.AdjustVisible() && ui.Camera()) drawCamera(*ui.Camera());
}

std::vector<std::string> TestUITexts() {
  std::vector<std::string> texts{"高度距离角度墙"};
  for (const TestItem* item : Test::itemList()) {
    texts.push_back(item->labelNor);
    for (const std::string& option : item->optionsName) texts.push_back(option);
  }
  return texts;
}
