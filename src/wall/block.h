#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/drawable.h"
#include "engine/event.h"
#include "engine/lifetime.h"
#include "engine/node.h"
#include "engine/tween_mgr.h"
#include "scene/material_texture.h"
#include "rules/def.h"

// The view of one block: a cube whose kind sub-object, body colour and face label
// follow its type, and a handful of one-shot animations that report their end.
// It knows nothing of the grid; the wall (or a fire block) tells it what to show.
class Block {
 public:
  static constexpr float REBOUND_TIME = 0.3f;
  static constexpr float MERGE_TIME = 0.35f;
  static constexpr float ELIMATE_TIME = 0.35f;
  static constexpr float CLEAR_TIME = 0.3f;
  static constexpr float CENTER_TIME = 0.4f;
  static constexpr float DOUBLE_TIME = 0.6f;  // two halves of 0.3 s
  static constexpr float MOVE_TIME = 0.4f;
  static constexpr float FALL_SPEED = 0.45f;  // a fall takes this long whatever its height
  static constexpr float FILL_SPEED = 0.65f;

  static constexpr const char* tag_rebound = "b_f_rebound";
  static constexpr const char* tag_merge_kick = "b_f_merge";
  static constexpr const char* tag_elimate = "b_f_elimate";
  static constexpr const char* tag_clear = "b_f_clear";
  static constexpr const char* tag_center_change = "b_center_change";
  static constexpr const char* tag_double = "b_double";
  static constexpr const char* tag_move_to = "b_move_to";
  static constexpr const char* tag_fall = "b_fall";
  static constexpr const char* tag_fill = "b_fill";
  static constexpr const char* tag_pop = "b_pop";

  static constexpr glm::vec3 originScale{0.45f, 0.45f, 0.45f};
  static constexpr glm::vec3 originRotation{0, 0, 0};

  // Builds the block's cube under `parent`; tweens run on `tweens`.
  Block(eng::Node& parent, eng::TweenMgr& tweens);
  ~Block();
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;

  eng::Node& node() const { return *_node; }
  int idx() const { return _idx; }
  // Whether it shows `type` as a block at rest does: its value, wholly opaque (a merge
  // or an entrance stopped half-way may have left it otherwise).
  bool Shows(int type) const;

  void InitWith(int idx);
  void SetText(int idx);
  static const BlockColor* GetBlockColor(int idx);
  static std::string GetBlockName(int idx);
  // The sub-object shown for a type, as the picture on the faces; empty for the normal
  // one (numbers and the clear block), which shows the label.
  static std::string_view KindOf(int idx);

  void Rebound(glm::vec3 targetLocalPos, eng::Callback callback = {});
  void MergeKick(bool isMerge, glm::vec3 targetLocalPos, eng::Callback callback = {});
  void Elimate(eng::Callback callback = {});
  void Clear(eng::Callback callback = {});
  // `shown` runs when the new value comes into sight (before the end).
  void CenterChange(int idx, eng::Callback callback = {}, eng::Callback shown = {});
  void Double(int idx, eng::Callback callback = {}, eng::Callback shown = {});
  void MoveTo(glm::vec3 targetLocalPos, eng::Callback callback = {});
  // A value that has just landed grows into its place: `from` times its size at once,
  // a little past it, at rest after `duration`.
  void SwellIn(float from, float duration);
  void Fall(int step, glm::vec3 targetLocalPos, eng::Callback callback = {});
  void Fill(float delayTime, glm::vec3 targetLocalPos, eng::Callback callback = {});

 private:
  void _ShowHideMode(int idx);
  eng::Cube& cube() const;
  void hide() { _node->SetActive(false); }
  void rest() { _node->localScale = originScale; }
  void move(glm::vec3 target, float duration, eng::Ease ease, const char* id, eng::Callback end);
  void scaleAway(float to, float duration, const char* id, eng::Callback callback);
  // Into the block at `target`: shrinking and sinking behind it (the farther it comes
  // from, the deeper), its label off so only the target's value shows; set at `target`,
  // at rest and labelled again at the end.
  void arrive(glm::vec3 target, float duration, eng::Ease ease, const char* id, eng::Callback end);
  // A bomb or line clearer going off: it spreads over what it clears and fades.
  void burst(eng::Callback callback);
  void setAlpha(float a);
  // The body's alpha towards `to`.
  eng::Tween& fade(float to, float duration, const char* id);

  eng::TweenMgr& _tweens;
  eng::Node* _node;  // owned by the parent's tree
  eng::LifeToken _nodeLife;
  MaterialTexture matTex;
  int _idx = 0;
};
