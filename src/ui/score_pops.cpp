#include "ui/score_pops.h"

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/ease.h"
#include "engine/widget.h"
#include "engine/world.h"
#include "ground/logger.h"
#include "lang/lang_utils.h"
#include "ui/dialog_kit.h"

namespace {

constexpr int kPool = 12;
constexpr glm::vec2 kPopSize{220, 64};
constexpr float kPopFont = 48;  // about a cell and a half wide for "+256": the wall stays in sight
constexpr float kPopLift = 14;  // starts a little above the block's centre
constexpr float kPopRise = 90;
constexpr glm::vec2 kChainSize{600, 110};
constexpr float kChainFont = 66;
constexpr float kChainIn = 0.18f;   // the counter punches in over this
constexpr float kChainOut = 0.35f;  // and fades out over this at the end

eng::Widget& label(eng::Widget& parent, const std::string& name, glm::vec2 size, float font) {
  eng::Widget& w = parent.CreateChild(name);
  w.SetAnchors({0, 0}, {0, 0});
  w.Place({0, 0}, {0, 0}, size);
  eng::Label& l = w.AddLabel();
  l.fontSize = font;
  l.outline = true;
  l.outlineColor = {0.1f, 0.05f, 0.2f, 1};
  w.raycastTarget = false;
  w.SetActive(false);
  return w;
}

}  // namespace

ScorePops::ScorePops(eng::World& world, eng::Widget& parent, const eng::Canvas& canvas, const eng::Camera& camera)
    : _world(world), _canvas(canvas), _camera(camera), _root(parent.CreateChild(kName)) {
  _root.Stretch();
  _root.raycastTarget = false;
  for (int i = 0; i < kPool; ++i) {
    _pops.push_back(&label(_root, "pop" + std::to_string(i), kPopSize, kPopFont));
    _pops.back()->label->color = {1, 0.95f, 0.7f, 1};
    _pops.back()->label->alsoShows = std::string("+") + dialog::kDigits;
  }
  _chain = &label(_root, "chain", kChainSize, kChainFont);
  _chain->label->color = dialog::kGold;
  _chain->label->alsoShows = Logger::Format(LangUtils::localizedText(LangID::chain_count), dialog::kDigits);
}

ScorePops::~ScorePops() {
  // The widgets belong to the HUD's tree; their animations call in here.
  for (eng::Widget* p : _pops) _world.tweens.KillTarget(p->Token(), false);
  _world.tweens.KillTarget(_chain->Token(), false);
}

glm::vec2 ScorePops::toUnits(glm::vec3 at) const {
  const glm::vec3 px = _camera.WorldToScreen(at, _canvas.ScreenSize());
  const eng::Rect box = _canvas.ScreenRect(_root);
  const float ppu = _canvas.PixelsPerUnit();
  return ppu > 0 ? (glm::vec2(px) - box.min) / ppu : glm::vec2(0);
}

eng::Widget& ScorePops::freePop() {
  for (eng::Widget* p : _pops)
    if (!p->ActiveSelf()) return *p;
  // All in flight: the oldest (the first started, kept at the front) goes again.
  eng::Widget* oldest = _pops.front();
  _world.tweens.KillTarget(oldest->Token(), false);
  return *oldest;
}

void ScorePops::ShowMergeScore(std::int64_t score, glm::vec3 at) {
  if (score <= 0) return;
  eng::Widget& pop = freePop();
  // The front of the list is the oldest in flight.
  _pops.erase(std::find(_pops.begin(), _pops.end(), &pop));
  _pops.push_back(&pop);
  pop.label->text = "+" + std::to_string(score);
  pop.Place({0, 0}, toUnits(at) + glm::vec2(0, kPopLift), kPopSize);
  pop.SetActive(true);
  auto show = [&pop](float t) {
    pop.shift = {0, kPopRise * eng::Evaluate(eng::Ease::OutCubic, t)};
    pop.scale = glm::vec2(t < 0.12f ? 0.6f + 0.4f * eng::Evaluate(eng::Ease::OutBack, t / 0.12f) : 1.0f);
    pop.alpha = t < 0.55f ? 1.0f : 1.0f - (t - 0.55f) / 0.45f;
  };
  show(0);
  _world.tweens.Float(pop.Token(), [] { return 0.0f; }, show, 1.0f, kPopTime)
      .SetEase(eng::Ease::Linear)
      .OnComplete([&pop] { pop.SetActive(false); });
}

void ScorePops::ShowChain(int pass, glm::vec3 at) {
  if (pass < _chainPass) _chainPass = 0;  // a new shot's merges
  if (pass < kFirstChainPass || pass == _chainPass) return;
  _chainPass = pass;
  eng::Widget& chain = *_chain;
  _world.tweens.KillTarget(chain.Token(), false);
  chain.label->text = Logger::Format(LangUtils::localizedText(LangID::chain_count), pass);
  chain.Place({0, 0}, toUnits(at), kChainSize);
  chain.SetActive(true);
  auto show = [&chain](float t) {
    const float s = t * kChainTime;
    chain.scale = glm::vec2(s < kChainIn ? 1.6f - 0.6f * eng::Evaluate(eng::Ease::OutBack, s / kChainIn) : 1.0f);
    chain.alpha = s < kChainTime - kChainOut ? 1.0f : std::max(0.0f, (kChainTime - s) / kChainOut);
  };
  show(0);
  _world.tweens.Float(chain.Token(), [] { return 0.0f; }, show, 1.0f, kChainTime)
      .SetEase(eng::Ease::Linear)
      .OnComplete([this] {
        _chain->SetActive(false);
        _chainPass = 0;
      });
}

std::vector<const eng::Widget*> ScorePops::Shown() const {
  std::vector<const eng::Widget*> out;
  for (const eng::Widget* p : _pops)
    if (p->ActiveSelf()) out.push_back(p);
  return out;
}
