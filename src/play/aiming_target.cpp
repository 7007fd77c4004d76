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

// The offset turns with the node, so the point stays in front of its face.
glm::vec3 AimingTarget::AimingPos() const { return _node.WorldPosition() + _node.WorldRotation() * aming_offet; }

void AimingTarget::ShowTarget() {
  if (target->ActiveSelf()) return;
  target->SetActive(true);
  moved = false;
  speed = 0;
  sinceMove = 0;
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
  if (!target->ActiveSelf() || !(dt > 0)) return;
  sinceMove += dt;
  const glm::vec3 gap = logicLocalPos - _node.localPosition;
  const float distance = glm::length(gap);
  if (moved) {
    // The finger's speed over its last travel: what is left to go, in the time the
    // finger took for it. A move every frame is taken up at once.
    moved = false;
    speed = distance / std::min(sinceMove, kMaxFollowTime);
    sinceMove = 0;
  }
  if (!(distance > 0) || !(speed > 0)) {
    speed = 0;
    return;
  }
  const float step = speed * dt;
  if (step >= distance) {
    _node.localPosition = logicLocalPos;
    speed = 0;
  } else {
    _node.localPosition += gap * (step / distance);
  }
  OnFollow.Raise();
}
