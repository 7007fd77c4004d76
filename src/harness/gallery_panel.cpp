#include "harness/gallery_panel.h"

#include <imgui.h>

#include "game/gallery_layout.h"
#include "play/game_layout.h"
#include "game/gallery_screen.h"

// Camera height, distance, pitch and wall depth over the ranges of the camera
// adjustment, to try placements live; "Reset" goes back to the defaults.
void DrawGalleryPanel(GalleryScreen& g) {
  eng::Node& cameraNode = g.CameraNode();
  eng::Node& walls = g.Walls();
  ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({340, 0}, ImGuiCond_FirstUseEver);
  ImGui::Begin("Gallery");
  glm::vec3 pos = cameraNode.localPosition;
  float pitch = cameraNode.LocalEuler().x;
  bool moved = ImGui::SliderFloat("height", &pos.y, 0, 10, "%.4f");
  moved |= ImGui::SliderFloat("distance", &pos.z, -10, 0, "%.4f");
  moved |= ImGui::SliderFloat("pitch", &pitch, 0, 60, "%.4f");
  ImGui::SliderFloat("wall", &walls.localPosition.z, 1, 8, "%.4f");
  ImGui::SliderFloat("field of view", &g.camera.fovY, 20, 90, "%.1f");
  if (ImGui::Button("Reset")) {
    pos = game_layout::kCameraPosition;
    pitch = game_layout::kCameraPitch;
    walls.localPosition.z = game_layout::kWallsZ;
    g.camera.fovY = game_layout::kFovY;
    moved = true;
  }
  if (moved) {
    cameraNode.localPosition = pos;
    cameraNode.SetLocalEuler({pitch, 0, 0});
  }
  ImGui::Text("coins %d   %s", g.Coins(), g.Paused() ? "paused" : "running");
  ImGui::End();
}
