#include <imgui.h>

#include "app/gallery_layout.h"
#include "app/gallery_screen.h"

// Camera height, distance, pitch and wall depth over the ranges of the camera
// adjustment, to try placements live; "Reset" goes back to the defaults.
void GalleryScreen::DrawPanel() {
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({340, 0}, ImGuiCond_FirstUseEver);
  ImGui::Begin("Gallery");
  glm::vec3 pos = _camera->localPosition;
  float pitch = _camera->LocalEuler().x;
  bool moved = ImGui::SliderFloat("height", &pos.y, 0, 10, "%.4f");
  moved |= ImGui::SliderFloat("distance", &pos.z, -10, 0, "%.4f");
  moved |= ImGui::SliderFloat("pitch", &pitch, 0, 60, "%.4f");
  ImGui::SliderFloat("wall", &_walls->localPosition.z, 1, 8, "%.4f");
  ImGui::SliderFloat("field of view", &camera.fovY, 20, 90, "%.1f");
  if (ImGui::Button("Reset")) {
    pos = gallery::kCameraPosition;
    pitch = gallery::kCameraPitch;
    _walls->localPosition.z = gallery::kWallsZ;
    camera.fovY = gallery::kFovY;
    moved = true;
  }
  if (moved) {
    _camera->localPosition = pos;
    _camera->SetLocalEuler({pitch, 0, 0});
  }
  ImGui::Text("coins %d   %s", _coins, _paused ? "paused" : "running");
  ImGui::End();
}
