// The tutorial's hooks into the session: its fixed wall and refills, and the return of
// a shot that missed the step's cell.
#include "engine/join.h"
#include "play/game_controller.h"
#include "play/guide_steps.h"

IGuide* GameController::guide() const {
  IGuide* g = gameUI.guideLayer();
  return g && g->hasGuide() ? g : nullptr;
}

const std::vector<int>& GameController::GuideLevel() const { return GuideSteps::Level(); }

int GameController::GuideFillType(int col) const {
  const IGuide* g = guide();
  return g ? g->getFillType(col) : -1;
}

void GameController::DoReachBack(FireBlock& block) {
  // The block that had moved up to fire point 1 goes back to the front of the queue and
  // the fired one is current again. No type is drawn and nothing is saved.
  fireBlocks.push_front(fireBlock);
  fireBlock = &block;
  auto join = eng::Join::Make(
      world.scheduler,
      [this] {
        if (IGuide* g = guide()) g->OnFireReach();
        _doMergeDone(false);
      },
      _life.Token());
  fireBlock->Prepare1Back(firePointPos(0), join->Add());
  fireBlocks.front()->Prepare2Back(firePointPos(1), join->Add());
  fireBlocks.back()->Prepare3Back(firePointPos(2), join->Add());
  join->Seal();
}
