#include "play/aiming_target.h"

#include <algorithm>

AimingTarget::AimingTarget(eng::World& world, eng::Node& node) : _node(node) {
  _node.tag = kTag;
  _node.collider = eng::BoxCollider{{0, 0, 0}, glm::vec3(blockSize), true};
  target = &_node.CreateChild("target");
  target->localScale = {blockSize, blockSize, 0.03f};
  target->localPosition = aming_offet;
  target->SetActive(false);
  logicLocalPos = _node.localPosition;
  _update = world.OnUpdate.Subscribe([this](float dt, float) { Update(dt); });
}

glm::vec3 AimingTarget::AimingPos() const { return _node.WorldPosition() + _node.WorldRotation() * aming_offet; }

void AimingTarget::ShowTarget() {
  if (target->ActiveSelf()) return;
  target->SetActive(true);
  moved = false;
  speed = 0;
}

void AimingTarget::HideTarget() {
  if (target->ActiveSelf()) target->SetActive(false);
}

void AimingTarget::TargetingStart() {
  logicLocalPos = _node.localPosition;
  ShowTarget();
}

void AimingTarget::TargetingMove() {
  if (!target->ActiveSelf()) logicLocalPos = _node.localPosition;
  ShowTarget();
  moved = true;
}

void AimingTarget::TargetingOver() {
  HideTarget();
  logicLocalPos = _node.localPosition;
}

void AimingTarget::Update(float dt) {
  if (!target->ActiveSelf()) return;
  if (!moved) {
    speed = std::max(0.0f, speed - dt * velDec);
    return;
  }
  moved = false;
  speed = std::min(SpeedMax, speed + dt * velInc);
  const float fraction = std::clamp(speed, 0.0f, 1.0f);
  _node.localPosition += (logicLocalPos - _node.localPosition) * fraction;
  OnFollow.Raise();
}
