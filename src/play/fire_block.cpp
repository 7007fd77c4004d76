/*
 * Takes one block through preparation, flight and return on a node that both tweens and a physics
 * body can move. The two must not drive it together, so Fire and the Prepare calls first finish
 * running tweens, whose callbacks therefore arrive inside that call. A flight opens with Fire and
 * closes at the first touch of the aim target, or earlier through InitWith, Reset or Prepare1Back.
 */
#include "play/fire_block.h"

#include <cmath>
#include <utility>

#include "ground/logger.h"
#include "play/aiming_target.h"

namespace {

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

FireBlock::FireBlock(eng::World& world, eng::Node& parent)
    : _world(world), _node(&parent.CreateChild("FireBlock")), _nodeLife(_node->Token()) {
  _node->collider = eng::BoxCollider{{0, 0, 0}, glm::vec3(kBoxSize), true};
  _node->AddBody();
  block = std::make_unique<Block>(*_node, world.tweens);
  // Kept because later sizes are worked out from it; the node's own scale may be zero by then.
  originScale = _node->localScale;
  _contact = _node->body->OnContact.Subscribe([this](eng::Node& other) { onContact(other); });
}

FireBlock::~FireBlock() {
  // Only this block's tweens: the identifiers are shared with the other fire blocks,
  // whose preparations someone may still be waiting for.
  for (const char* id : {tag_prepare1, tag_prepare2, tag_prepare1_b, tag_prepare2_b, tag_prepare3_b}) {
    _world.tweens.Kill(id, _nodeLife, false);
  }
  // The view goes before the node it hangs on. The parent's tree may already have destroyed that
  // node, hence the token test.
  block.reset();
  if (!_nodeLife.expired()) _node->Destroy();
}

void FireBlock::onContact(eng::Node& other) {
  if (other.tag != AimingTarget::kTag || !_inFlight) return;
  // Cleared before the event, so a listener that fires the block again keeps its new flight.
  _inFlight = false;
  OnReach.Raise(*this);
}

void FireBlock::InitWith(int idx) {
  block->InitWith(idx);
  _node->body->useGravity = false;
  _inFlight = false;
}

void FireBlock::Fire2Scale() { _node->localScale = originScale * fire2Scale; }

void FireBlock::Fire(glm::vec3 v) {
  finishTweens();
  if (!finite(v)) {
    Logger::LogErrorFormat("FireBlock.Fire velocity ({0}, {1}, {2}) is not finite; launched still", v.x, v.y, v.z);
    v = glm::vec3(0);
  }
  _node->body->useGravity = true;
  _node->body->velocity = v;
  _inFlight = true;
}

// Leaves tweens alone: one still running would write over the position and scale, so Prepare2
// finishes them first.
void FireBlock::Reset() {
  _node->body->useGravity = false;
  _node->body->velocity = glm::vec3(0);
  _node->localPosition = glm::vec3(0);
  _node->localScale = glm::vec3(0);
  _inFlight = false;
}

void FireBlock::finishTweens() { _world.tweens.KillTarget(_nodeLife, true); }

eng::Tween& FireBlock::moveTo(glm::vec3 tp, float duration, const char* id) {
  return _world.tweens.MoveWorld(*_node, tp, duration).SetId(id);
}

eng::Tween& FireBlock::scaleTo(glm::vec3 to, float duration, const char* id) {
  return _world.tweens.Scale(*_node, to, duration).SetId(id);
}

void FireBlock::Prepare1(glm::vec3 tp, eng::Callback callback) {
  finishTweens();
  // The callback hangs on the move, the longer of the two tweens, so the block has its full size
  // when it comes.
  moveTo(tp, 0.25f, tag_prepare1).SetEase(eng::Ease::OutSine).OnComplete(std::move(callback));
  scaleTo(originScale, 0.2f, tag_prepare1);
}

void FireBlock::Prepare2(glm::vec3 tp, eng::Callback callback) {
  finishTweens();
  Reset();
  _node->SetWorldPosition(tp);
  scaleTo(originScale * fire2Scale, 0.25f, tag_prepare2).SetEase(eng::Ease::OutSine).OnComplete(std::move(callback));
}

void FireBlock::Prepare1Back(glm::vec3 tp, eng::Callback callback) {
  finishTweens();
  // Stopped by hand, because Reset would also shrink the block and put it at the parent's origin,
  // and it has to travel back from where it is.
  _node->body->useGravity = false;
  _node->body->velocity = glm::vec3(0);
  _inFlight = false;
  moveTo(tp, 0.25f, tag_prepare1_b).SetEase(eng::Ease::OutSine).OnComplete(std::move(callback));
}

void FireBlock::Prepare2Back(glm::vec3 tp, eng::Callback callback) {
  finishTweens();
  scaleTo(originScale * fire2Scale, 0.25f, tag_prepare2_b).SetEase(eng::Ease::OutSine).OnComplete(std::move(callback));
  moveTo(tp, 0.35f, tag_prepare2_b);
}

void FireBlock::Prepare3Back(glm::vec3 tp, eng::Callback callback) {
  finishTweens();
  scaleTo(glm::vec3(0), 0.25f, tag_prepare3_b)
      .SetEase(eng::Ease::OutSine)
      .OnComplete([this, tp, callback = std::move(callback)] {
        // The jump waits until the scale is zero, so it is not seen.
        _node->SetWorldPosition(tp);
        if (callback) callback();
      });
}
