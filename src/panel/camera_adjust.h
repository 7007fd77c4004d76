#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "debug/test_item.h"
#include "panel/panel_game.h"

namespace eng {
class Node;
}

// The camera-adjustment panel's model: four sliders (camera height, distance, pitch and
// the wall group's depth) that move the scene at once, a fine mode with narrow ranges,
// and Save, Reset and Close. Its values live in TestData; the view draws the sliders
// and calls the handlers.
class CameraAdjust {
 public:
  enum class Axis { Y = 0, Z = 1, RX = 2, W = 3 };
  using Range = std::pair<float, float>;
  struct Slider {
    float value = 0;
    Range range{0, 1};
    std::string label;
  };

  static constexpr Range range_camY{0, 10};
  static constexpr Range range_camZ{-10, 0};
  static constexpr Range range_camRX{0, 60};
  static constexpr Range range_wallsZ{1, 8};
  static constexpr float kFineHalf = 0.5f;

  // camera and walls are borrowed for the panel's life; game may be null (no session:
  // the wall moves at once). sendUp carries "OnCloseMessage" to the panel that owns us.
  CameraAdjust(eng::Node& camera, eng::Node& walls, const IPanelGame* game, std::function<void(TestID)> sendUp);

  // Once, when the panel is first shown: the sliders take the live scene, then the
  // stored values are applied through them, then the fine mode.
  void Start();
  bool Started() const { return _started; }

  // Handlers: a slider moved (held in its range), the fine toggle, the three buttons.
  void OnValueChanged(Axis axis, float value);
  void OnFineChanged(bool fine);
  void OnClickSave();
  void OnClickReset();
  void OnClickClose();
  // Once a frame: a wall depth held back while a block was on its way is applied.
  void Update();

  const Slider& slider(Axis axis) const { return _sliders[index(axis)]; }
  bool fine() const { return _fine; }
  // The full range of a slider; in fine mode the slider's own range is narrower.
  static Range FullRange(Axis axis);
  // The fine range around `value`: value ± 0.5, clipped to the full range.
  static Range FineRange(Axis axis, float value);
  bool WallMoveHeld() const { return _heldWallsZ.has_value(); }

 private:
  static std::size_t index(Axis axis) { return static_cast<std::size_t>(axis); }
  // The slider's value, held in its range; with notify the scene and the record follow.
  void set(Axis axis, float value, bool notify);
  void apply(Axis axis, float value);
  void moveWalls(float z);
  void refreshLabel(Axis axis);
  void setRanges();

  eng::Node& _camera;
  eng::Node& _walls;
  const IPanelGame* _game;
  std::function<void(TestID)> _sendUp;
  std::array<Slider, 4> _sliders{};
  bool _fine = false;
  bool _started = false;
  bool _listening = false;
  std::optional<float> _heldWallsZ;
};
