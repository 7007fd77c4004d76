#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace eng {
struct Camera;
class Canvas;
class Widget;
class World;
}  // namespace eng

// The payoff of each merge, over the wall: a small "+N" that rises from the merged block
// and fades, and from a shot's third merge pass on a chain counter ("Chain ×3") over the
// wall's top rows. Both run on game time, so they wait with a paused replay; they never
// take a touch and change no duration of the replay.
//
// Widget paths: <parent>/pops/pop<i> (pooled labels), <parent>/pops/chain.
class ScorePops {
 public:
  static constexpr const char* kName = "pops";
  static constexpr float kPopTime = 0.8f;    // a "+N" rises and fades over this
  static constexpr float kChainTime = 1.2f;  // the counter shows this long after its last pass
  static constexpr int kFirstChainPass = 3;

  // Under `parent` (stretched over it); world points are placed with `camera` on `canvas`.
  ScorePops(eng::World& world, eng::Widget& parent, const eng::Canvas& canvas, const eng::Camera& camera);
  ~ScorePops();
  ScorePops(const ScorePops&) = delete;
  ScorePops& operator=(const ScorePops&) = delete;

  // A merge worth `score` shows its new value at world point `at`.
  void ShowMergeScore(std::int64_t score, glm::vec3 at);
  // The shot's `pass`-th merge pass: from the third on the counter shows it, centred on
  // world point `at`; the same pass again changes nothing.
  void ShowChain(int pass, glm::vec3 at);

  // The pop-ups in sight, and the counter (inactive while hidden).
  std::vector<const eng::Widget*> Shown() const;
  const eng::Widget& Chain() const { return *_chain; }

 private:
  // The container's units of a world point (origin at its bottom left).
  glm::vec2 toUnits(glm::vec3 at) const;
  eng::Widget& freePop();

  eng::World& _world;
  const eng::Canvas& _canvas;
  const eng::Camera& _camera;
  eng::Widget& _root;
  std::vector<eng::Widget*> _pops;
  eng::Widget* _chain = nullptr;
  int _chainPass = 0;
};
