#pragma once

class SoundMgr;

// The player's mute choice on the desktop (the M key, remembered between runs). The
// sound manager comes and goes with the start-up screen, so the choice is kept here,
// handed to each new manager, and follows the manager when the game changes it (a
// sound button, the developer switch).
class MuteKeeper {
 public:
  explicit MuteKeeper(bool muted = false) : _muted(muted) {}
  void Toggle();
  // Once a frame: applies the choice to a manager that appeared since the last call.
  void Sync();
  bool muted() const { return _muted; }

 private:
  bool _muted;
  const SoundMgr* _applied = nullptr;
};
