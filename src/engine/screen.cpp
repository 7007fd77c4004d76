#include "engine/screen.h"

#include <exception>
#include <utility>

#include "engine/world.h"
#include "ground/logger.h"

namespace eng {

Screen::Screen(World& w) : world(w) { _canvas.SetScreenSize(w.ScreenSize()); }
Screen::~Screen() = default;

void ScreenMgr::Register(std::string name, Factory factory) { _factories[std::move(name)] = std::move(factory); }

std::shared_ptr<ScreenLoad> ScreenMgr::Load(const std::string& name) {
  auto load = LoadAsync(name);
  load->allowActivation = true;
  return load;
}

std::shared_ptr<ScreenLoad> ScreenMgr::LoadAsync(const std::string& name) {
  if (_load && !_load->isDone) {
    Logger::LogErrorFormat("ScreenMgr.LoadAsync {0}: replaces the unfinished load of {1}", name, _load->name);
    // Whoever still holds the replaced load sees it end as failed.
    _load->failed = _load->isDone = true;
    _built.reset();
  }
  _load = std::make_shared<ScreenLoad>();
  _load->name = name;
  _load->allowActivation = false;
  return _load;
}

void ScreenMgr::Update(World& world) {
  if (!_load || _load->isDone) return;
  if (!_built) {
    auto it = _factories.find(_load->name);
    if (it == _factories.end()) {
      Logger::LogErrorFormat("ScreenMgr: no screen named {0}", _load->name);
      _load->failed = _load->isDone = true;
      return;
    }
    ++_loadSteps;
    if (_load->beforeBuild) std::exchange(_load->beforeBuild, nullptr)();
    try {
      _built = it->second(world);
    } catch (const std::exception& e) {
      Logger::LogErrorFormat("ScreenMgr: building {0} failed: {1}", _load->name, e.what());
    }
    if (!_built) {
      _load->failed = _load->isDone = true;
      return;
    }
    _load->progress = 0.9f;
  }
  if (!_load->allowActivation) return;
  ++_loadSteps;
  auto load = _load;  // Start may ask for another load
  _current.reset();  // the old screen's objects go first
  _current = std::move(_built);
  _currentName = load->name;
  load->progress = 1;
  load->isDone = true;
  OnActivated.Raise(*_current);
  Screen* started = _current.get();
  try {
    started->Start();
  } catch (const std::exception& e) {
    Logger::LogErrorFormat("ScreenMgr: starting {0} failed: {1}", load->name, e.what());
  }
}

void ScreenMgr::Clear() {
  _load.reset();
  _built.reset();
  _current.reset();
  _currentName.clear();
}

}  // namespace eng
