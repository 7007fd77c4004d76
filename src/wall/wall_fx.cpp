#include "wall/wall_fx.h"

#include <algorithm>

#include "engine/node.h"
#include "engine/world.h"
#include "rules/def.h"
#include "rules/xm_utils.h"
#include "sound/safe_snd_mgr.h"
#include "wall/wall.h"

namespace {

constexpr const char* tag_flash = "wall_flash";
constexpr glm::vec4 kGold{1.0f, 0.84f, 0.3f, 1};
constexpr glm::vec4 kWhite{1, 1, 1, 1};

glm::vec4 colorOf(int type) {
  const BlockColor* c = Def::FindBlockColor(type);
  if (!c) return kWhite;
  // A black special (a brick, a line) would vanish on the dark wall: its pieces are grey.
  const glm::vec4 body{c->color.r, c->color.g, c->color.b, 1};
  return body.r + body.g + body.b < 0.3f ? glm::vec4(0.55f, 0.55f, 0.6f, 1) : body;
}

}  // namespace

WallFx::WallFx(eng::World& world, eng::Node& wallTrans)
    : _world(world), _wallTrans(wallTrans), _sparks(world, wallTrans) {
  // Over the whole wall and a little in front of the blocks' faces.
  _flash = &wallTrans.CreateChild("flash");
  _flashLife = _flash->Token();
  const glm::vec3 low = Wall::Index2Position(0), high = Wall::Index2Position(Wall::kCells - 1);
  _flash->localPosition = (low + high) / 2.0f + glm::vec3(0, 0, -Wall::blockSize * 0.9f);
  eng::Quad q;
  q.size = glm::vec2(high - low) + glm::vec2(Wall::cellSize * 1.6f);
  q.color = glm::vec4(kWhite.r, kWhite.g, kWhite.b, 0);
  _flash->drawable = q;
  _flash->SetActive(false);
}

WallFx::~WallFx() {
  if (_flashLife.expired()) return;
  _world.tweens.Kill(tag_flash, _flashLife, false);
  _flash->Destroy();
}

void WallFx::flash(glm::vec4 color, float peak) {
  eng::Node& f = *_flash;
  _world.tweens.Kill(tag_flash, _flashLife, false);
  auto* quad = f.As<eng::Quad>();
  if (!quad) return;
  quad->color = {color.r, color.g, color.b, peak};
  f.SetActive(true);
  _world.tweens
      .Float(_flashLife, [quad] { return quad->color.a; }, [quad](float a) { quad->color.a = a; }, 0.0f, kFlashTime)
      .SetEase(eng::Ease::OutQuad)
      .SetId(tag_flash)
      .OnComplete([&f] { f.SetActive(false); });
}

void WallFx::Celebrate(Moment moment, glm::vec3 at) {
  const bool grand = moment != Moment::Made2048;
  const int type = moment == Moment::Made2048 ? Def::BLOCK_NEW_START_VALUE : Def::BLOCK_CLEAR_VALUE;
  const glm::vec4 color = moment == Moment::ClearAll ? kWhite : colorOf(type);
  flash(moment == Moment::ClearAll ? kWhite : glm::mix(color, kWhite, 0.35f), grand ? 0.55f : 0.4f);
  // The wall takes the blow: a harder punch than a landing's.
  _world.tweens.Kill(Wall::tag_punch, _wallTrans.Token(), true);
  _world.tweens.PunchPosition(_wallTrans, grand ? glm::vec3(0.08f, 0.12f, 0.35f) : glm::vec3(0.05f, 0.08f, 0.25f),
                              grand ? 0.45f : 0.35f, 8, 0.6f)
      .SetId(Wall::tag_punch);
  Particles::Burst sparks;
  sparks.from = at + glm::vec3(0, 0, -Wall::blockSize / 2);
  sparks.color = glm::mix(color, kWhite, 0.25f);  // a dark body colour still shows on the dark wall
  sparks.count = grand ? 30 : 22;
  sparks.speed = grand ? 4.0f : 3.2f;
  _sparks.Emit(sparks);
  sparks.color = kGold;
  sparks.count = grand ? 14 : 8;
  sparks.size = 0.06f;
  _sparks.Emit(sparks);
  SafeSndMgr::celebrate(grand);
}

void WallFx::Explode(glm::vec3 centre, const std::vector<Removed>& removed) {
  for (const Removed& r : removed) {
    Particles::Burst pieces;
    pieces.from = r.at + glm::vec3(0, 0, -Wall::blockSize / 2);
    pieces.color = colorOf(r.type);
    pieces.count = 4;
    pieces.speed = 1.6f;
    pieces.towards = 2.5f;
    pieces.size = 0.1f;
    pieces.life = 0.65f;
    const glm::vec2 out = glm::vec2(r.at - centre);
    pieces.away = glm::length(out) > 1e-4f ? glm::normalize(out) * 2.5f : glm::vec2(0);
    _sparks.Emit(pieces);
  }
}
