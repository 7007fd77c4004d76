#include "wall/block.h"

#include <utility>

#include "ground/logger.h"
#include "rules/block_catalogue.h"

namespace {

eng::Color toColor(const RGBA& c) { return {c.r, c.g, c.b, c.a}; }

// An arriving block ends this far behind its target, in block sizes, plus half its
// travel, and this small.
constexpr float kSinkBlocks = 0.6f;
constexpr float kArriveScale = 0.55f;
// The merged value shows once the arrivals are mostly in, with a swell of this size.
constexpr float kShowShare = 0.6f;
constexpr float kPopScale = 1.15f;

// The body shows on the top and bottom faces, where no picture goes: a brick's black
// body read as a hole on the fire point, so bricks take the colour of their bricks.
eng::Color bodyColor(int idx, eng::Color recorded) {
  if (idx == Def::BLOCK_TYPE_BRICK) return {0.66f, 0.33f, 0.22f, recorded.a};
  return recorded;
}

bool isBurst(int idx) {
  return idx == Def::BLOCK_TYPE_BOMB || idx == Def::BLOCK_TYPE_HORIZONTAL || idx == Def::BLOCK_TYPE_VERTICAL;
}

void call(const eng::Callback& callback) {
  if (callback) callback();
}

}  // namespace

Block::Block(eng::Node& parent, eng::TweenMgr& tweens)
    : _tweens(tweens),
      _node(&parent.CreateChild("block")),
      _nodeLife(_node->Token()),
      matTex(*_node) {
  _node->drawable = eng::Cube{};
  _node->localScale = originScale;
  _node->SetLocalEuler(originRotation);
}

Block::~Block() {
  // The identifiers are shared by every block; a block going on its own stops only its
  // own animations, so a peer's Fall still calls back and no join waits for ever.
  for (const char* id : {tag_rebound, tag_merge_kick, tag_elimate, tag_clear, tag_center_change, tag_double,
                         tag_move_to, tag_fall, tag_fill, tag_pop}) {
    _tweens.Kill(id, _nodeLife, false);
  }
  if (!_nodeLife.expired()) _node->Destroy();
}

eng::Cube& Block::cube() const {
  if (auto* c = _node->As<eng::Cube>()) return *c;
  return _node->drawable.emplace<eng::Cube>();
}

bool Block::Shows(int type) const {
  const eng::Cube* face = _node->As<eng::Cube>();
  return _idx == type && face && face->color.a == 1 && face->label == GetBlockName(type) && face->picture == KindOf(type);
}

void Block::InitWith(int idx) {
  _idx = idx;
  _ShowHideMode(idx);
  SetText(idx);
}

// The catalogue's picture; none (the label shows) for the numbers and a kind without one.
std::string_view Block::KindOf(int idx) {
  const BlockKind* kind = FindBlockKind(idx);
  return kind ? kind->picture : std::string_view{};
}

void Block::_ShowHideMode(int idx) {
  const std::string_view picture = KindOf(idx);
  eng::Cube& face = cube();
  if (face.picture != picture) face.picture = picture;
}

void Block::SetText(int idx) {
  const BlockColor* record = GetBlockColor(idx);
  if (record == nullptr) {
    Logger::LogErrorFormat("Block.SetText no colour for type {0}", idx);
    return;
  }
  matTex.SetColor(bodyColor(idx, toColor(record->color)));
  eng::Cube& face = cube();
  face.labelColor = toColor(record->labelColor);
  face.label = record->name;
  if (face.labelOutline != record->outline) face.labelOutline = record->outline;
}

const BlockColor* Block::GetBlockColor(int idx) { return Def::FindBlockColor(idx); }

std::string Block::GetBlockName(int idx) {
  const BlockColor* record = GetBlockColor(idx);
  return record ? record->name : std::string{};
}

void Block::move(glm::vec3 target, float duration, eng::Ease ease, const char* id, eng::Callback end) {
  _tweens.MoveLocal(*_node, target, duration)
      .SetEase(ease)
      .SetId(id)
      .SetTarget(_node->Token())
      .OnComplete(std::move(end));
}

void Block::scaleAway(float to, float duration, const char* id, eng::Callback callback) {
  _tweens.Scale(*_node, to, duration)
      .SetEase(eng::Ease::OutSine)
      .SetId(id)
      .SetTarget(_node->Token())
      .OnComplete([this, callback = std::move(callback)] {
        hide();
        rest();
        call(callback);
      });
}

void Block::Rebound(glm::vec3 targetLocalPos, eng::Callback callback) {
  move(targetLocalPos, REBOUND_TIME, eng::Ease::OutCubic, tag_rebound, [this, callback = std::move(callback)] {
    hide();
    call(callback);
  });
}

void Block::arrive(glm::vec3 target, float duration, eng::Ease ease, const char* id, eng::Callback end) {
  const float travel = glm::length(glm::vec2(target - _node->localPosition));
  const glm::vec3 sunk = target + glm::vec3(0, 0, originScale.z * kSinkBlocks + travel / 2);
  // Only the block it goes into shows a value: two labels never meet.
  cube().label.clear();
  _tweens.Scale(*_node, originScale * kArriveScale, duration).SetEase(ease).SetId(id).SetTarget(_node->Token());
  move(sunk, duration, ease, id, [this, target, end = std::move(end)] {
    _node->localPosition = target;
    rest();
    SetText(_idx);
    call(end);
  });
}

void Block::MergeKick(bool /*isMerge*/, glm::vec3 targetLocalPos, eng::Callback callback) {
  // A merge and a kick look the same: the landing block goes into the cell at once,
  // behind the cell's block, and shrinks away there, so the cell's new value is in sight
  // from the first frame (it was the landing block's blank face for a few frames).
  _node->localPosition = targetLocalPos + glm::vec3(0, 0, originScale.z * kSinkBlocks);
  arrive(targetLocalPos, MERGE_TIME, eng::Ease::OutCubic, tag_merge_kick, [this, callback = std::move(callback)] {
    hide();
    call(callback);
  });
}

void Block::Elimate(eng::Callback callback) {
  if (isBurst(_idx)) {
    burst(std::move(callback));
    return;
  }
  scaleAway(0.0f, ELIMATE_TIME, tag_elimate, std::move(callback));
}

void Block::setAlpha(float a) { cube().color.a = a; }

eng::Tween& Block::fade(float to, float duration, const char* id) {
  return _tweens.Float(_node->Token(), [this] { return cube().color.a; }, [this](float a) { setAlpha(a); }, to, duration)
      .SetEase(eng::Ease::InQuad)
      .SetId(id)
      .SetTarget(_node->Token());
}

void Block::burst(eng::Callback callback) {
  // Over the 3 x 3 of a bomb, or along the whole row or column of a line clearer.
  glm::vec3 to = originScale * glm::vec3(3.1f, 3.1f, 0.3f);
  glm::vec3 at = _node->localPosition;
  if (_idx == Def::BLOCK_TYPE_HORIZONTAL) {
    to = {Def::CELL_SIZE * 6, originScale.y * 0.8f, originScale.z * 0.3f};
    at.x = 0;
  } else if (_idx == Def::BLOCK_TYPE_VERTICAL) {
    to = {originScale.x * 0.8f, Def::CELL_SIZE * 9, originScale.z * 0.3f};
    at.y = Def::CELL_SIZE * 4 + originScale.y / 2;
  }
  // A plain flash, a little in front of the wall: no picture or label to cross others.
  eng::Cube& face = cube();
  face.picture.clear();
  face.label.clear();
  face.color = _idx == Def::BLOCK_TYPE_BOMB ? eng::Color{1, 0.72f, 0.3f, 0.9f} : eng::Color{0.55f, 0.9f, 1, 0.9f};
  at.z = -originScale.z / 2;
  _tweens.Scale(*_node, to, ELIMATE_TIME).SetEase(eng::Ease::OutCubic).SetId(tag_elimate).SetTarget(_node->Token());
  _tweens.MoveLocal(*_node, at, ELIMATE_TIME).SetEase(eng::Ease::OutCubic).SetId(tag_elimate).SetTarget(_node->Token());
  fade(0.0f, ELIMATE_TIME, tag_elimate)
      .OnComplete([this, callback = std::move(callback)] {
        hide();
        rest();
        InitWith(_idx);
        call(callback);
      });
}

void Block::Clear(eng::Callback callback) { scaleAway(0.65f, CLEAR_TIME, tag_clear, std::move(callback)); }

void Block::CenterChange(int idx, eng::Callback callback, eng::Callback shown) {
  _idx = idx;
  // The arrivals sink behind it; once they are mostly in, the new value shows with a
  // swell, and the merge ends at rest when they are all in.
  constexpr float show = CENTER_TIME * kShowShare;
  constexpr float half = (CENTER_TIME - show) / 2;
  eng::Sequence& seq = _tweens.NewSequence();
  seq.AppendInterval(show);
  seq.AppendCallback([this, idx, shown = std::move(shown)] {
    SetText(idx);
    call(shown);
  });
  seq.Append(_tweens.Scale(*_node, originScale * kPopScale, half).SetEase(eng::Ease::OutSine));
  seq.Append(_tweens.Scale(*_node, originScale, half).SetEase(eng::Ease::InSine));
  seq.SetId(tag_center_change).SetTarget(_node->Token()).OnComplete([this, idx, callback = std::move(callback)] {
    SetText(idx);
    rest();
    call(callback);
  });
}

void Block::SwellIn(float from, float duration) {
  _node->localScale = originScale * from;
  eng::Sequence& seq = _tweens.NewSequence();
  seq.Append(_tweens.Scale(*_node, originScale * kPopScale, duration * 0.55f).SetEase(eng::Ease::OutCubic));
  seq.Append(_tweens.Scale(*_node, originScale, duration * 0.45f).SetEase(eng::Ease::InOutSine));
  seq.SetId(tag_pop).SetTarget(_node->Token()).OnComplete([this] { rest(); });
}

void Block::Double(int idx, eng::Callback callback, eng::Callback shown) {
  _idx = idx;
  constexpr float half = DOUBLE_TIME / 2;
  eng::Sequence& seq = _tweens.NewSequence();
  seq.Append(_tweens.Scale(*_node, originScale * 1.2f, half).SetEase(eng::Ease::InSine));
  // The new value shows at the peak of the swell.
  seq.AppendCallback([this, idx, shown = std::move(shown)] {
    SetText(idx);
    call(shown);
  });
  seq.Append(_tweens.Scale(*_node, originScale, half).SetEase(eng::Ease::OutSine));
  seq.SetId(tag_double).SetTarget(_node->Token()).OnComplete(std::move(callback));
}

void Block::MoveTo(glm::vec3 targetLocalPos, eng::Callback callback) {
  // Only merges move a block into another's cell.
  arrive(targetLocalPos, MOVE_TIME, eng::Ease::OutCubic, tag_move_to, std::move(callback));
}

void Block::Fall(int /*step*/, glm::vec3 targetLocalPos, eng::Callback callback) {
  // Every fall takes the same time, one row or eight, so a pass lands together.
  move(targetLocalPos, FALL_SPEED, eng::Ease::OutBounce, tag_fall, std::move(callback));
}

void Block::Fill(float delayTime, glm::vec3 targetLocalPos, eng::Callback callback) {
  // The move itself carries the delay and the identifier, so killing "b_fill" also
  // cancels a rise that has not started yet. No ease: the tween default.
  const bool entering = _node->localPosition.y < 0;  // under the wall's bottom edge
  _tweens.MoveLocal(*_node, targetLocalPos, FILL_SPEED)
      .SetDelay(delayTime)
      .SetId(tag_fill)
      .SetTarget(_node->Token())
      .OnComplete([this, entering, callback = std::move(callback)] {
        if (entering) setAlpha(1);
        call(callback);
      });
  if (!entering) return;
  // A block entering the wall fades in as it rises instead of appearing whole below it.
  setAlpha(0);
  fade(1.0f, FILL_SPEED, tag_fill).SetDelay(delayTime);
}
