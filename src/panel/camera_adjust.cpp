#include "panel/camera_adjust.h"

#include <algorithm>
#include <cstdio>

#include "engine/node.h"
#include "panel/test_data.h"

namespace {

constexpr std::array<const char*, 4> kLabels{"高度%.4f", "距离%.4f", "角度%.4f", "墙%.4f"};

}  // namespace

CameraAdjust::CameraAdjust(eng::Node& camera, eng::Node& walls, const IPanelGame* game,
                           std::function<void(TestID)> sendUp)
    : _camera(camera), _walls(walls), _game(game), _sendUp(std::move(sendUp)) {
  for (Axis a : {Axis::Y, Axis::Z, Axis::RX, Axis::W}) _sliders[index(a)].range = FullRange(a);
}

CameraAdjust::Range CameraAdjust::FullRange(Axis axis) {
  switch (axis) {
    case Axis::Y: return range_camY;
    case Axis::Z: return range_camZ;
    case Axis::RX: return range_camRX;
    case Axis::W: return range_wallsZ;
  }
  return range_camY;
}

CameraAdjust::Range CameraAdjust::FineRange(Axis axis, float value) {
  const Range full = FullRange(axis);
  return {std::max(full.first, value - kFineHalf), std::min(full.second, value + kFineHalf)};
}

void CameraAdjust::Start() {
  if (_started) return;
  _started = true;
  set(Axis::Y, _camera.localPosition.y, false);
  set(Axis::Z, _camera.localPosition.z, false);
  set(Axis::RX, _camera.LocalEuler().x, false);
  set(Axis::W, _walls.localPosition.z, false);
  _listening = true;
  const TestData& stored = TestData::Inst();
  const TD values = stored.data;  // each slider writes back into the record as it moves
  set(Axis::Y, values.camY, true);
  set(Axis::Z, values.camZ, true);
  set(Axis::RX, values.camRX, true);
  set(Axis::W, values.wallsZ, true);
  OnFineChanged(values.fine);
  for (Axis a : {Axis::Y, Axis::Z, Axis::RX, Axis::W}) refreshLabel(a);
}

void CameraAdjust::set(Axis axis, float value, bool notify) {
  Slider& s = _sliders[index(axis)];
  const float held = std::clamp(value, s.range.first, s.range.second);
  const bool changed = held != s.value;
  s.value = held;
  refreshLabel(axis);
  if (notify && _listening && changed) apply(axis, held);
}

void CameraAdjust::OnValueChanged(Axis axis, float value) {
  if (!_started) return;
  set(axis, value, true);
}

void CameraAdjust::apply(Axis axis, float value) {
  TestData& stored = TestData::Inst();
  switch (axis) {
    case Axis::Y:
      _camera.localPosition.y = value;
      stored.CameraY(value);
      break;
    case Axis::Z:
      _camera.localPosition.z = value;
      stored.CameraZ(value);
      break;
    case Axis::RX: {
      glm::vec3 euler = _camera.LocalEuler();
      euler.x = value;
      _camera.SetLocalEuler(euler);
      stored.CameraRX(value);
      break;
    }
    case Axis::W:
      moveWalls(value);
      stored.WallsZ(value);
      break;
  }
}

// The aim target lies in the wall's frame: moving the wall under a flying block would
// carry its target away, and the block would never land. Such a move waits.
void CameraAdjust::moveWalls(float z) {
  if (_game && !_game->CanMoveWall()) {
    _heldWallsZ = z;
    return;
  }
  _heldWallsZ.reset();
  _walls.localPosition.z = z;
}

void CameraAdjust::Update() {
  if (_heldWallsZ) moveWalls(*_heldWallsZ);
}

// The narrow range is centred once, on the value at the moment fine mode starts; a
// range that followed the moving value would let the slider walk off.
void CameraAdjust::OnFineChanged(bool fine) {
  _fine = fine;
  TestData::Inst().Fine(fine);
  setRanges();
}

void CameraAdjust::setRanges() {
  for (Axis a : {Axis::Y, Axis::Z, Axis::RX, Axis::W}) {
    Slider& s = _sliders[index(a)];
    s.range = _fine ? FineRange(a, s.value) : FullRange(a);
  }
}

void CameraAdjust::OnClickSave() { TestData::Inst().SaveGame(); }

void CameraAdjust::OnClickReset() {
  TestData& stored = TestData::Inst();
  stored.Reset();
  const TD values = stored.data;
  // Full ranges first, so every default can be reached.
  OnFineChanged(false);
  set(Axis::Y, values.camY, true);
  set(Axis::Z, values.camZ, true);
  set(Axis::RX, values.camRX, true);
  set(Axis::W, values.wallsZ, true);
  OnFineChanged(values.fine);
}

void CameraAdjust::OnClickClose() {
  if (_sendUp) _sendUp(TestID::Adjust);
}

void CameraAdjust::refreshLabel(Axis axis) {
  char text[64];
  std::snprintf(text, sizeof text, kLabels[index(axis)], double(_sliders[index(axis)].value));
  _sliders[index(axis)].label = text;
}
