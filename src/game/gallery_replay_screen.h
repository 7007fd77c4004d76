#pragma once
#include <memory>
#include <vector>

#include "engine/screen.h"
#include "play/aiming.h"
#include "play/aiming_target.h"
#include "play/fire_block.h"
#include "play/line_drawer.h"
#include "scene/background.h"
#include "scene/trail_mgr.h"
#include "wall/wall.h"
#include "wall/wall_host.h"

// The gallery's replay page (key R in the gallery, G to go back): a real wall on the
// game's layout, one aimed shot flying under physics, and the hit's whole chain played
// back, merge pass after pass, then the refill, while the next shot is aimed. It starts
// over a moment after the end.
class GalleryReplayScreen final : public eng::Screen {
 public:
  static constexpr const char* kName = "GalleryReplay";

  // The wall to start from and the one shot fired at it.
  struct Shot {
    std::vector<int> grid;  // 54 cells, row 0 first
    int type = 0;
    int index = 0;
  };
  // Seven full rows whose top block, hit by its equal, sets off thirteen merge passes
  // before the first refill, whatever the refills draw.
  static Shot LongChain();

  explicit GalleryReplayScreen(eng::World& world, Shot shot = LongChain());
  ~GalleryReplayScreen() override;
  void Start() override;

  const Wall& GetWall() const { return *_wall; }
  // The shot has landed and its replay has not ended yet.
  bool Replaying() const { return _wall->Replaying(); }

 private:
  class Host;
  void buildScene();
  void buildUi();
  void aim();
  void fire();
  void aimNext();
  void onReach(FireBlock& block);
  glm::vec3 coinWorld();

  Shot _shot;
  eng::Node* _walls = nullptr;
  eng::Node* _firePoint = nullptr;
  std::unique_ptr<Background> _background;
  std::unique_ptr<eng::Node> _trailPrefab;
  std::unique_ptr<TrailMgr> _trails;
  std::unique_ptr<Host> _host;
  std::unique_ptr<Wall> _wall;
  std::unique_ptr<AimingTarget> _target;
  std::unique_ptr<LineDrawer> _line;
  std::unique_ptr<Aiming> _aiming;
  std::unique_ptr<FireBlock> _fireBlock;
  eng::Widget* _coinIcon = nullptr;
  eng::Label* _scoreLabel = nullptr;
  std::int64_t _score = 0;  // what the page's shots scored, from their records
  eng::Label* _coinLabel = nullptr;
  eng::Subscription _keySub, _reachSub, _mergeSub;
  eng::Lifetime _life;
};
