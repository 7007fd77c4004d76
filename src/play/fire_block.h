#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/world.h"
#include "wall/block.h"

// The block the player shoots. Its node carries the box and the body; the block view
// is a child. Three of them move between the fire points: short tweens move and scale
// them between shots, and a launched one flies under gravity until it touches the aim
// target, which it reports once per flight.
class FireBlock {
 public:
  static constexpr float fire2Scale = 0.7f;
  static constexpr float kBoxSize = 0.45f;  // the box edge at full scale
  static constexpr const char* tag_prepare1 = "fb_prepare1";
  static constexpr const char* tag_prepare2 = "fb_prepare2";
  static constexpr const char* tag_prepare1_b = "fb_prepare1_b";
  static constexpr const char* tag_prepare2_b = "fb_prepare2_b";
  static constexpr const char* tag_prepare3_b = "fb_prepare3_b";

  // Makes the fire block's node under `parent`; its scale now is its full size.
  FireBlock(eng::World& world, eng::Node& parent);
  ~FireBlock();
  FireBlock(const FireBlock&) = delete;
  FireBlock& operator=(const FireBlock&) = delete;

  // Raised with this block when, in flight, it touches the "Aiming Target".
  eng::Event<FireBlock&> OnReach;

  int Type() const { return block->idx(); }
  // Becomes a block of this type; gravity off (and no longer in flight).
  void InitWith(int idx);
  void Fire2Scale();
  // Launches with velocity v (world units per second), gravity on.
  void Fire(glm::vec3 v);
  // Gravity off, still, at the parent's origin, scale 0.
  void Reset();

  // Becomes the current block: to tp (world) in 0.25 s, growing to full size in 0.2 s.
  void Prepare1(glm::vec3 tp, eng::Callback callback = {});
  // Becomes the next block: appears at tp and grows from nothing to 0.7 scale in 0.25 s.
  void Prepare2(glm::vec3 tp, eng::Callback callback = {});
  // A fired block stops and returns to tp (the launch place) in 0.25 s.
  void Prepare1Back(glm::vec3 tp, eng::Callback callback = {});
  // The current block returns to tp at 0.7 scale; calls back with the scale (0.25 s)
  // while the move goes on to 0.35 s.
  void Prepare2Back(glm::vec3 tp, eng::Callback callback = {});
  // The next block shrinks to nothing in 0.25 s, then is parked at tp.
  void Prepare3Back(glm::vec3 tp, eng::Callback callback = {});

  // Ends the block's unfinished preparation at once, at its end (its callbacks come).
  void Settle() { finishTweens(); }

  bool InFlight() const { return _inFlight; }
  eng::Node& node() const { return *_node; }
  Block& View() const { return *block; }
  glm::vec3 OriginScale() const { return originScale; }
  eng::RigidBody& Rigid() const { return *_node->body; }

 private:
  void onContact(eng::Node& other);
  // A new preparation first finishes this block's unfinished one, so two moves never
  // fight over the node (their completions still come, in order).
  void finishTweens();
  eng::Tween& moveTo(glm::vec3 tp, float duration, const char* id);
  eng::Tween& scaleTo(glm::vec3 to, float duration, const char* id);

  eng::World& _world;
  eng::Node* _node;  // owned by the parent's tree
  eng::LifeToken _nodeLife;
  std::unique_ptr<Block> block;
  glm::vec3 originScale{1};
  bool _inFlight = false;
  eng::Subscription _contact;
};
