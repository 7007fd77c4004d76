#pragma once
#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/world.h"
#include "rules/def.h"

// The aim point on the wall. Its own node (in the wall's frame, in the wall's plane)
// is the aim point and carries the "Aiming Target" box the fired block touches; a child
// marker half a block in front of it carries the aim's place (it draws nothing: the
// wall's cell highlight is the one mark of where the shot goes). Drag steps set a
// logical position, and the node follows it at the finger's own pace: each move's
// travel shows over the time the finger took for it, at once when the moves come every
// frame, spread over the frames between sparser moves, and never later than
// kMaxFollowTime. So the aim is the same however often the screen reports the finger.
class AimingTarget {
 public:
  // The longest a move's travel takes to show: a phone reports a moving finger at least
  // every 6 frames; a move after a rest shows within this too.
  static constexpr float kMaxFollowTime = 0.1f;
  static constexpr float blockSize = Def::BLOCK_SIZE;
  // Half a block towards the player, in the wall's frame.
  static constexpr glm::vec3 aming_offet{0, 0, -0.225f};
  static constexpr const char* kTag = "Aiming Target";

  // `node` is the aim target object; its box (edge blockSize) and tag are set here and
  // the marker is made as its child, hidden.
  AimingTarget(eng::World& world, eng::Node& node);
  AimingTarget(const AimingTarget&) = delete;
  AimingTarget& operator=(const AimingTarget&) = delete;

  // Where arcs end: the aim point moved half a block towards the player.
  glm::vec3 AimingPos() const;
  glm::vec3 AimingPoint() const { return _node.localPosition; }
  glm::vec3 RealPos() const { return _node.localPosition; }
  glm::vec3 LogicPos() const { return logicLocalPos; }
  void LogicPos(glm::vec3 pos) { logicLocalPos = pos; }
  // The guide places the aim point at once.
  void _GuideRealPos(glm::vec3 pos) { _node.localPosition = pos; }
  // Puts the aim point and its logical place there at once (a shot's cell).
  void MoveTo(glm::vec3 pos) { _node.localPosition = logicLocalPos = pos; }

  void TargetingStart();
  void TargetingMove();
  void TargetingOver();
  void ShowTarget();
  void HideTarget();

  // One frame of following (scaled seconds); subscribed to the world's frame.
  void Update(float dt);
  // Raised after a follow step has moved the aim point, so what shows the aimed cell
  // can follow it in the same frame.
  eng::Event<> OnFollow;

  bool MarkerShown() const { return target->ActiveSelf(); }
  // Wall units per second towards the logical place; 0 once there.
  float Speed() const { return speed; }
  eng::Node& node() const { return _node; }
  eng::Node& Marker() const { return *target; }

 private:
  eng::Node& _node;
  eng::Node* target;  // the visible marker, owned by _node
  glm::vec3 logicLocalPos{0};
  float speed = 0;
  float sinceMove = 0;  // scaled seconds since the last drag step's travel was taken up
  bool moved = false;
  eng::Subscription _update;
};
