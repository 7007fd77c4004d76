#pragma once
#include <cstdint>
#include <string>
#include <vector>

class GameController;
class XMGet;
class GameScreen;
class Wall;
namespace eng {
class Node;
class World;
}  // namespace eng

// What the game must hold after every shot. Each check returns what is wrong, or an
// empty text when all is well.
namespace checks {

// Leak bounds at a quiet point: far above what one shot leaves running, far below what
// a leak of one per shot reaches in a soak.
inline constexpr std::size_t kMaxTweens = 100;
inline constexpr std::size_t kMaxPending = 100;
inline constexpr std::size_t kMaxTrails = 64;

// One block at rest per occupied cell showing the model's type, nothing else shown, the
// pool holding the rest once each.
std::string ViewEqualsModel(const Wall& wall);
// The record on disk decodes to the running game, and resumes as the same wall.
std::string DiskEqualsModel(const GameController& c);
// Ready to fire with nothing waiting: the states, the three fire blocks in place, no
// pause left, no growing pile of animations, delayed calls or trails.
std::string QuietAndReady(GameScreen& screen, eng::World& world);
// The HUD's counters and the session's mirrors show what the store holds.
std::string MirrorsEqualStore(GameScreen& screen);
// Every node under `root` at a finite place, scale and rotation.
std::string FinitePositions(const eng::Node& root);
// The rewards a hit earns, in the order its replay reaches them, each named by the
// block that earned it: 7, 8 or 9 for a merge's prop, 10 for a 1024 that broke real
// bricks, the question block's code for a question.
std::vector<int> EarnedRewards(const XMGet& get);
// The reward dialog showed the rewards of the hit in the order the record earned them.
std::string RewardsInOrder(const XMGet& get, const std::vector<int>& shown);
// After a landing the queue moved one place on.
std::string QueueMoved(const std::vector<int>& before, const std::vector<int>& after);

}  // namespace checks
