#include "game/gallery_screen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "game/coin_counter.h"
#include "game/debug_panel.h"
#include "game/gallery_layout.h"
#include "game/stage.h"
#include "play/ballistics.h"
#include "engine/world.h"
#include "rules/def.h"
#include "ads/ads_helper.h"
#include "sound/safe_snd_mgr.h"
#include "sound/sound_mgr.h"

namespace {

// The animation row: one block per animation, each looping on its own.
enum class Demo { Double, CenterChange, Fall, Elimate, Clear, MergeKick, Fill, Rebound };
struct DemoSpot {
  Demo demo;
  glm::ivec2 cell;
};
constexpr DemoSpot kDemos[] = {
    {Demo::Double, {0, 2}},  {Demo::CenterChange, {1, 2}}, {Demo::Fall, {2, 3}},    {Demo::Elimate, {3, 2}},
    {Demo::Clear, {4, 2}},   {Demo::MergeKick, {5, 2}},    {Demo::Fill, {0, 0}},    {Demo::Rebound, {4, 0}},
};
constexpr float kPause = 0.6f;  // between two runs of a demo
constexpr float kGravity = -30;

}  // namespace

GalleryScreen::GalleryScreen(eng::World& w, game::Services services) : eng::Screen(w), _services(std::move(services)) {
  buildScene();
  buildUi();
  _testUI = MakeDebugPanel(world, PanelScene{&UI().Root(), _camera, _walls, nullptr, _services.stores, &_services.ads});
  _keySub = w.OnKey.Subscribe([this](const std::string& k) { onKey(k); });
}

void GalleryScreen::onKey(const std::string& key) {
  _keys.down |= key == "Down";
  _keys.left |= key == "Left";
  _keys.right |= key == "Right";
  if (key == "V") playVideo();
  if (key == "I") playInterstitial();
  if (key == "R") world.screens.Load("GalleryReplay");  // the replay page
  // The desktop's pause keys, and back (Escape) out of the pause, as the game has them.
  if (key == "Space" || key == "P" || (key == "Escape" && _paused)) togglePause();
}

// A show asked for while another runs is refused by the facade and reported as not
// earned, so a key held down never stacks adverts.
void GalleryScreen::playVideo() {
  _services.ads.showReward({}, [this, life = _life.Token()](bool earned) {
    if (life.expired()) return;
    if (!earned) {
      ++_adverts.notEarned;
      return;
    }
    ++_adverts.earned;
    _coins += Def::REWARD_AD_COIN;
    _coinCount->text = std::to_string(_coins);
  });
}

void GalleryScreen::playInterstitial() {
  _services.ads.showInterstitial([this, life = _life.Token()](bool) {
    if (!life.expired()) ++_adverts.interstitials;
  });
}

void GalleryScreen::ReportState(nlohmann::ordered_json& out) const {
  out["coin"] = _coins;
  out["adverts"] = {{"earned", _adverts.earned},
                    {"notEarned", _adverts.notEarned},
                    {"interstitials", _adverts.interstitials},
                    {"showing", _services.ads.isShowing()}};
}

TestUI* GalleryScreen::DebugPanel() const { return AsTestUI(_testUI.get()); }

GalleryScreen::~GalleryScreen() {
  _testUI.reset();
  world.clock.SetTimeScale(1);  // the clock outlives the screen
}

void GalleryScreen::buildScene() {
  Stage stage = BuildStage(*this, "Walls");
  _camera = &stage.camera;
  _walls = &stage.walls;
  _background = std::move(stage.background);
  const std::vector<int> types = gallery::CatalogueTypes();
  for (size_t i = 0; i < types.size(); ++i) {
    auto block = std::make_unique<Block>(*_walls, world.tweens);
    block->InitWith(types[i]);
    block->node().localPosition = gallery::CellCenter(gallery::CatalogueCell(int(i)));
    _catalogue.push_back(std::move(block));
  }
  // An aim marker over one block: drawn see-through, so the block shows under it.
  eng::Node& marker = _walls->CreateChild("marker");
  marker.localPosition = gallery::CellCenter(gallery::CatalogueCell(gallery::kMarkedEntry));
  marker.localScale = Block::originScale;
  marker.drawable = eng::Cube{{1, 1, 1, gallery::kMarkerAlpha}};
  for (const DemoSpot& spot : kDemos) {
    auto block = std::make_unique<Block>(*_walls, world.tweens);
    block->InitWith(int(_demos.size() % 6));
    block->node().localPosition = gallery::CellCenter(spot.cell);
    _demos.push_back(std::move(block));
  }

  buildLines();

  // A caption standing under the animation rows.
  eng::Node& caption = _walls->CreateChild("caption");
  caption.localPosition = {0, -0.3f, -0.25f};
  caption.drawable = eng::Text3D{"动画演示 · Animations", {1, 1, 1, 0.85f}, 0.12f, false};

  _trailPrefab = TrailMgr::CoinTrailPrefab();
  _trails = std::make_unique<TrailMgr>(Root(), *_trailPrefab, world);
  _orbit = std::make_unique<TransCamera>(*_camera, *_walls);
}

void GalleryScreen::buildLines() {
  // A dotted aiming arc from below the wall to cell (3, 0), its dots running forward.
  eng::Node& aim = Root().CreateChild("arc");
  eng::LineStrip line;
  const glm::vec3 target = _walls->TransformPoint(gallery::CellCenter({3, 0}) + glm::vec3(0, 0, -0.225f));
  const glm::vec3 from{-0.9f, -0.4f, 2.2f};
  std::array<glm::vec3, ballistics::kArcPoints> points;
  ballistics::ArcPoints(from, ballistics::Calculate(from, target, kGravity), kGravity, points);
  line.points.assign(points.begin(), points.end());
  line.width = 0.07f;
  line.gradient.keys = {{0, {1, 1, 1, 0.15f}}, {0.6f, {1, 1, 1, 0.9f}}, {1, {1, 0.95f, 0.6f, 1}}};
  line.texture = "dots";
  aim.drawable = line;
  eng::Sequence& scroll = world.tweens.NewSequence();
  scroll.Append(world.tweens.TextureOffset(aim, {-1, 0}, 0.5f).SetEase(eng::Ease::Linear));
  scroll.Append(world.tweens.TextureOffset(aim, {0, 0}, 0));
  scroll.SetLoops(-1).SetTarget(aim.Token());

  // The bomb's 3 x 3 area around cell (4, 1), outlined in red just in front of the wall.
  eng::Node& area = _walls->CreateChild("bomb area");
  eng::LineStrip outline;
  outline.worldSpace = false;
  const glm::vec3 lo = gallery::CellCenter({3, 0}) - glm::vec3(0.2325f, 0.2325f, 0.26f);
  const glm::vec3 hi = gallery::CellCenter({5, 2}) + glm::vec3(0.2325f, 0.2325f, 0);
  outline.points = {lo, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}};
  outline.loop = true;
  outline.width = 0.04f;
  outline.gradient.keys = {{0, {1, 0.25f, 0.2f, 0.95f}}, {1, {1, 0.25f, 0.2f, 0.95f}}};
  area.drawable = outline;
}

void GalleryScreen::buildUi() {
  eng::Widget& root = UI().Root();
  eng::Widget& bar = root.CreateChild("top");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetOffsets({24, -124}, {-24, -20});
  bar.AddImage({"panel", {100, 100}}).color = {0, 0, 0, 0.45f};
  bar.raycastTarget = true;
  eng::Widget& title = bar.CreateChild("title");
  title.Stretch();
  title.SetOffsets({40, 0}, {0, 0});
  eng::Label& t = title.AddLabel("方块图鉴 · Gallery");
  t.fontSize = 50;
  t.align = eng::TextAlign::Left;

  const CoinCounter counter = AddCoinCounter(bar);
  _coinIcon = counter.icon;
  _coinCount = counter.count;

  // A badge over the corner of the first block: shows the canvas draws over the scene.
  eng::Widget& badge = root.CreateChild("badge");
  badge.Place({0, 0}, {0, 0}, {gallery::kBadgeSize, gallery::kBadgeSize});
  badge.AddImage({"round", {gallery::kBadgeSize, gallery::kBadgeSize}}).color = {1, 0.85f, 0.1f, 1};
  badge.CreateChild("n").AddLabel("29").fontSize = 32;
  badge.Children()[0]->Stretch();
  badge.Children()[0]->label->color = {0.2f, 0.1f, 0, 1};
  _badge = &badge;

  auto button = [&](const char* name, const char* sprite, const char* text, float x, bool enabled) {
    eng::Widget& b = root.CreateChild(name);
    b.Place({0.5f, 0}, {x, 170}, {400, 140});
    b.AddImage({sprite, {400, 140}});
    b.AddButton().interactable = enabled;
    eng::Widget& l = b.CreateChild("text");
    l.Stretch();
    l.AddLabel(text).fontSize = 54;
    return &b;
  };
  // Pause and resume: the animations stop on scaled time, the trails fly on.
  _pauseButton = button("pause", "btn_green", "暂停 Pause", -220, true);
  _pauseSub = _pauseButton->button->OnClick.Subscribe([this] { togglePause(); });
  button("locked", "btn_yellow", "锁定 Locked", 220, false);
}

void GalleryScreen::togglePause() {
  _paused = !_paused;
  SafeSndMgr::clickBtn();
  world.clock.SetTimeScale(_paused ? 0.f : 1.f);
  _pauseButton->image->sprite.name = _paused ? "btn_blue" : "btn_green";
  _pauseButton->Children()[0]->label->text = _paused ? "继续 Resume" : "暂停 Pause";
}

void GalleryScreen::Start() {
  // The sound manager outlives screens; the gallery only makes sure there is one.
  if (!SoundMgr::instance()) SoundMgr::Create(world.Audio()).load({});
  _background->Start();
  _orbit->Start();
  _updateSub = world.OnUpdate.Subscribe([this](float, float) { update(); });
  _fixedSub = world.physics.OnFixedUpdate.Subscribe([this](float) { _orbit->FixedUpdate(); });
  for (size_t i = 0; i < _demos.size(); ++i) loopDemo(i);
  if (_testUI) _testUI->Start();
  world.scheduler.After(0.5f, [this] { flyCoin(); }, eng::TimeKind::Scaled, _life.Token());
}

void GalleryScreen::loopDemo(size_t i) {
  Block& b = *_demos[i];
  const DemoSpot spot = kDemos[i];
  const glm::vec3 home = gallery::CellCenter(spot.cell);
  b.node().SetActive(true);
  b.node().localPosition = home;
  b.node().localScale = Block::originScale;
  world.scheduler.After(kPause, [this, i] { runDemo(i); }, eng::TimeKind::Scaled, _life.Token());
}

void GalleryScreen::runDemo(size_t i) {
  Block& b = *_demos[i];
  const DemoSpot spot = kDemos[i];
  const glm::vec3 home = gallery::CellCenter(spot.cell);
  auto again = [this, i] {
    world.scheduler.After(kPause / 2, [this, i] { loopDemo(i); }, eng::TimeKind::Scaled, _life.Token());
  };
  const int next = (b.idx() + 1) % 12;
  switch (spot.demo) {
    case Demo::Double:
      SafeSndMgr::merge(next % SoundMgr::snd_merge_cnt + 1);
      b.Double(next, again);
      break;
    case Demo::CenterChange: b.CenterChange(next, again); break;
    case Demo::Fall: b.Fall(3, gallery::CellCenter({spot.cell.x, 0}), again); break;
    case Demo::Elimate: b.Elimate(again); break;
    case Demo::Clear:
      SafeSndMgr::clear();
      b.Clear(again);
      break;
    case Demo::MergeKick:
      SafeSndMgr::kick();
      b.MergeKick(true, gallery::CellCenter({spot.cell.x, spot.cell.y - 1}), again);
      break;
    case Demo::Fill:
      b.node().localPosition = gallery::CellCenter({spot.cell.x, -1});
      b.Fill(0.1f, home, again);
      break;
    case Demo::Rebound: b.Rebound(home + glm::vec3(0.6f, 0.3f, -0.5f), again); break;
  }
}

void GalleryScreen::flyCoin() {
  // From the coin block to the point in front of the wall that the counter covers on
  // screen, so the trail passes over the blocks rather than behind them.
  // Every other flight leaves from the coin block, the rest from the bottom corners, so
  // a long flight crosses the whole screen.
  const glm::ivec2 starts[] = {gallery::CatalogueCell(20), {0, 0}, gallery::CatalogueCell(20), {5, 0}};
  const glm::vec3 from = _walls->TransformPoint(gallery::CellCenter(starts[_flights++ % 4]));
  const eng::Rect r = UI().ScreenRect(*_coinIcon);
  const glm::vec3 sp = camera.WorldToScreen(from, world.ScreenSize());
  const glm::vec3 to = camera.ScreenToWorld({r.Center().x, r.Center().y, sp.z - 1.5f}, world.ScreenSize());
  _trails->FlyTo(from, to, [this] {
    _coinCount->text = std::to_string(++_coins);
    SafeSndMgr::clickBtn();
  });
  world.scheduler.After(2.0f, [this] { flyCoin(); }, eng::TimeKind::Scaled, _life.Token());
}

void GalleryScreen::update() {
  _orbit->Update(_keys);
  _keys = {};
  // Keep the badge on the first block's top-right corner, whatever the window size.
  const glm::vec3 corner = _walls->TransformPoint(gallery::CellCenter(gallery::CatalogueCell(0)) +
                                                  glm::vec3(0.225f, 0.225f, -0.225f));
  const glm::vec3 sp = camera.WorldToScreen(corner, world.ScreenSize());
  const glm::vec2 units = UI().PixelsToUnits({sp.x, sp.y});
  _badge->Place({0, 0}, units, {gallery::kBadgeSize, gallery::kBadgeSize});
}
