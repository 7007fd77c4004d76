#include "game/gallery_replay_screen.h"

#include <string>

#include "engine/world.h"
#include "game/coin_counter.h"
#include "game/gallery_screen.h"
#include "game/stage.h"
#include "ground/logger.h"
#include "play/game_layout.h"
#include "rules/xm_earned.h"
#include "rules/xm_utils.h"
#include "platform/build_config.h"
#include "sound/sound_mgr.h"

namespace {

// aim starts the targeting that fire ends, so this must stay below kReleaseAt; the two values
// leave 0.6 s of aiming on show.
constexpr float kAimAt = 0.4f;       // seconds after the start: the marker shows
constexpr float kReleaseAt = 1.0f;   // the finger lifts and the block flies
constexpr float kStartOver = 2.5f;   // after the replay's end
constexpr float kAimNextAt = 0.3f;   // after the landing: the player aims the next shot
constexpr int kNextIndex = 20;       // the cell the next shot is aimed at

}  // namespace

// The session as the page plays it: coins and score go to its labels, reward dialogs
// are taken as seen at once, no tutorial.
class GalleryReplayScreen::Host final : public IWallHost {
 public:
  explicit Host(GalleryReplayScreen& page) : _page(page) {}

  void OnAddCoinEffect() override { _page._coinLabel->text = std::to_string(++_shown); }
  void ShowGotDiag(eng::Callback callback) override {
    if (callback) callback();
  }
  glm::vec3 CoinPosition() const override { return _page.coinWorld(); }
  bool HasGuide() const override { return false; }
  const std::vector<int>& GuideLevel() const override { return _none; }

 private:
  GalleryReplayScreen& _page;
  int _shown = 0;
  // A member because GuideLevel returns a reference, which a local vector could not outlive.
  std::vector<int> _none;
};

GalleryReplayScreen::Shot GalleryReplayScreen::LongChain() {
  Shot s;
  // Forty-two filled cells make rows 0 to 6, and twelve of -1 leave rows 7 and 8 empty, 54 in all.
  s.grid = {0, 3, 4, 2, 4, 2, 2, 0, 1, 4, 5, 0, 4, 1, 3, 2, 0, 5, 3, 2, 4, 5, 2, 0, 2, 0, 3,
            4, 3, 2, 3, 4, 0, 1, 2, 1, 5, 2, 3, 0, 3, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  s.type = 0;
  s.index = 47;
  return s;
}

// The shot is stored first because buildScene fills the wall from it. The labels and the coin icon
// stay null until buildUi has run, so nothing in buildScene may cause a payout through the host.
GalleryReplayScreen::GalleryReplayScreen(eng::World& w, Shot shot) : eng::Screen(w), _shot(std::move(shot)) {
  buildScene();
  buildUi();
  _keySub = w.OnKey.Subscribe([this](const std::string& k) {
    if (k == "G") world.screens.Load(GalleryScreen::kName);
  });
}

// Defined here, where Host is a complete type, as its unique_ptr requires. Members go in reverse
// order of declaration: _life and the subscriptions first, then the play objects, with the wall
// before the host and trails it was given.
GalleryReplayScreen::~GalleryReplayScreen() = default;

void GalleryReplayScreen::buildScene() {
  // The page shows a chain, not a game played to the red line.
  Stage stage = BuildStage(*this, "wallTrans", RedLine::Left);
  _walls = &stage.walls;
  _background = std::move(stage.background);

  _trailPrefab = TrailMgr::CoinTrailPrefab();
  _trails = std::make_unique<TrailMgr>(Root(), *_trailPrefab, world);
  _host = std::make_unique<Host>(*this);
  _wall = std::make_unique<Wall>(world, *_walls, *_trails, *_host);
  MGame game;
  game.grids = _shot.grid;
  _wall->InitWith(game);

  eng::Node& aimNode = _walls->CreateChild("AimingTarget");
  aimNode.localPosition = game_layout::kAimTargetStart;
  _target = std::make_unique<AimingTarget>(world, aimNode);
  eng::Node& arc = Root().CreateChild("arc");
  _line = std::make_unique<LineDrawer>(arc);
  _firePoint = &Root().CreateChild("firePoint1");
  _firePoint->localPosition = game_layout::kFirePoints[0];
  _aiming = std::make_unique<Aiming>(game_layout::kGravity, *_line, *_firePoint, [this] { return _wall->GetAimingBlockPos(); });
  _fireBlock = std::make_unique<FireBlock>(world, Root());
  _reachSub = _fireBlock->OnReach.Subscribe([this](FireBlock& b) { onReach(b); });
  _mergeSub = _wall->OnMergeCallback.Subscribe([this](bool) {
    world.scheduler.After(kStartOver, [this] { world.screens.Load(kName); }, eng::TimeKind::Scaled, _life.Token());
  });
}

void GalleryReplayScreen::buildUi() {
  eng::Widget& root = UI().Root();
  eng::Widget& bar = root.CreateChild("top");
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetOffsets({24, -124}, {-24, -20});
  bar.AddImage({"panel", {100, 100}}).color = {0, 0, 0, 0.45f};
  eng::Widget& score = bar.CreateChild("score");
  score.Stretch();
  score.SetOffsets({40, 0}, {-300, 0});
  _scoreLabel = &score.AddLabel("0");
  _scoreLabel->fontSize = 54;
  _scoreLabel->align = eng::TextAlign::Left;
  _scoreLabel->alsoShows = "0123456789";
  const CoinCounter counter = AddCoinCounter(bar);
  _coinIcon = counter.icon;
  _coinLabel = counter.count;
  eng::Widget& caption = root.CreateChild("caption");
  caption.Place({0.5f, 0}, {0, 120}, {900, 80});
  caption.AddLabel("连锁回放 · Replay").fontSize = 44;
}

void GalleryReplayScreen::Start() {
  world.physics.gravity = {0, game_layout::kGravity, 0};
  // A layout that leaves some cell no rising arc would launch at it with no valid
  // velocity; developers hear of it at start-up instead of at that shot.
  if (build_config::developmentBuild) game_layout::CheckLayout(_firePoint->WorldPosition(), _walls->WorldMatrix());
  // The sound manager is shared between screens, so one that already exists is kept.
  if (!SoundMgr::instance()) SoundMgr::Create(world.Audio()).load({});
  _background->Start();
  _wall->Start();
  _wall->OnEnterDone();
  _line->Start();
  _fireBlock->InitWith(_shot.type);
  // The block hangs under the root, not under the fire point, so it has to be moved there in world
  // coordinates.
  _fireBlock->node().SetWorldPosition(_firePoint->WorldPosition());
  world.scheduler.After(kAimAt, [this] { aim(); }, eng::TimeKind::Scaled, _life.Token());
  world.scheduler.After(kReleaseAt, [this] { fire(); }, eng::TimeKind::Scaled, _life.Token());
}

void GalleryReplayScreen::aim() {
  const glm::vec3 cell = Wall::Index2Position(_shot.index);
  // The marker is a child of the wall group, so a position in the wall's frame can be assigned
  // directly.
  _target->node().localPosition = cell;
  _target->TargetingStart();
  // The wall answers with the type at the aimed cell, and that decides whether the path is shown
  // as a valid shot.
  const int targetType = _wall->TargetingStart(_shot.type, cell);
  _aiming->ShowPath(XMUtils::ValidShoot(_shot.type, targetType));
}

void GalleryReplayScreen::fire() {
  const glm::vec3 cell = Wall::Index2Position(_shot.index);
  _target->TargetingOver();
  _wall->TargetingOver(_shot.type, cell);
  _aiming->ClearPath();
  // The aimed position becomes the launch given to the block; the next step comes from its
  // OnReach.
  _fireBlock->Fire(_aiming->Shooting(_wall->GetAimingBlockPos()));
}

void GalleryReplayScreen::onReach(FireBlock& block) {
  const XMGet* hit = _wall->OnGet(block.node().WorldPosition(), block.Type());
  block.Reset();
  if (!hit) {
    // An ignored hit plays nothing and so never ends: start over rather than wait.
    Logger::LogError("GalleryReplay the shot was ignored; starting over");
    world.scheduler.After(kStartOver, [this] { world.screens.Load(kName); }, eng::TimeKind::Scaled, _life.Token());
    return;
  }
  _score += XMEarnHit(*hit, nullptr).score;
  _scoreLabel->text = std::to_string(_score);
  world.scheduler.After(kAimNextAt, [this] { aimNext(); }, eng::TimeKind::Scaled, _life.Token());
}

void GalleryReplayScreen::aimNext() {
  // As a player does: the next shot is aimed while the chain still plays.
  const glm::vec3 cell = Wall::Index2Position(kNextIndex);
  _target->node().localPosition = cell;
  // No fire follows this aim, so the marker and path are left up until the page reloads.
  _target->TargetingStart();
  const int targetType = _wall->TargetingStart(_shot.type, cell);
  _aiming->ShowPath(XMUtils::ValidShoot(_shot.type, targetType));
}

glm::vec3 GalleryReplayScreen::coinWorld() {
  // The point in front of the wall that the coin icon covers on screen.
  const eng::Rect r = UI().ScreenRect(*_coinIcon);
  // Only the depth of the wall's origin is used. Taking 1.5 off brings the point nearer the
  // camera: a wall 9 away gives 7.5. Icon and screen size are read on each call, so the result
  // follows a resized window.
  const glm::vec3 sp = camera.WorldToScreen(_walls->WorldPosition(), world.ScreenSize());
  return camera.ScreenToWorld({r.Center().x, r.Center().y, sp.z - 1.5f}, world.ScreenSize());
}
