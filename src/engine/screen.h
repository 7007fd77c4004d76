#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/event.h"
#include "engine/node.h"

namespace eng {

class World;

// One screen ("Menu", "Game"): a scene root, a UI canvas and a camera, plus whatever the
// derived class creates. Everything it owns goes when the next screen replaces it.
// Build the objects in the constructor (that is the loading), and do what must wait for
// activation in Start.
class Screen {
 public:
  explicit Screen(World& world);
  virtual ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  virtual void Start() {}

  World& world;
  Node& Root() { return _root; }
  Canvas& UI() { return _canvas; }
  Camera camera;  // its node (if any) lives under Root()

 private:
  Node _root{"Scene"};
  Canvas _canvas;
};

// The state of one screen load. Held-back activation: the screen is built and the
// progress stops at 0.9 until allowActivation is set; then it replaces the current one.
struct ScreenLoad {
  std::string name;
  float progress = 0;
  bool allowActivation = true;
  bool isDone = false;
  bool failed = false;
  // Runs once, just before the new screen is built (with Load, that is after the old
  // screen's last frame): the place to change stored data the old screen was using and
  // the new one reads while it is built.
  std::function<void()> beforeBuild;
};

class ScreenMgr {
 public:
  using Factory = std::function<std::unique_ptr<Screen>(World&)>;

  void Register(std::string name, Factory factory);
  bool Has(const std::string& name) const { return _factories.count(name) != 0; }
  // Replaces the current screen at the start of the next frame (never inside the call,
  // so a button of the old screen may ask for it).
  std::shared_ptr<ScreenLoad> Load(const std::string& name);
  // Builds the screen in a later frame and waits for `allowActivation`.
  std::shared_ptr<ScreenLoad> LoadAsync(const std::string& name);

  Screen* Current() { return _current.get(); }
  // The name the current screen was loaded by; empty when there is none.
  const std::string& CurrentName() const { return _currentName; }
  // Raised after a new screen has replaced the old one, before its Start.
  Event<Screen&> OnActivated;
  // Counts the frames' screen work: each build and each activation adds one, so a frame
  // that changed it loaded a screen (reported apart from play's frames).
  unsigned long LoadSteps() const { return _loadSteps; }

  // Frame loop: builds a requested screen, or activates a built one.
  void Update(World& world);
  // Drops the current screen and any load (process end, tests).
  void Clear();

 private:
  std::map<std::string, Factory> _factories;
  std::unique_ptr<Screen> _current;
  std::string _currentName;
  std::unique_ptr<Screen> _built;
  std::shared_ptr<ScreenLoad> _load;
  unsigned long _loadSteps = 0;
};

}  // namespace eng
