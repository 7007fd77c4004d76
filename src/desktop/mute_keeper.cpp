#include "desktop/mute_keeper.h"

#include "ground/logger.h"
#include "sound/safe_snd_mgr.h"
#include "sound/sound_mgr.h"

void MuteKeeper::Sync() {
  const SoundMgr* m = SoundMgr::instance();
  if (!m) {
    _applied = nullptr;
    return;
  }
  if (m != _applied) {
    if (_muted && !m->isMuteOn()) Logger::Log("sound muted, as chosen before");
    SafeSndMgr::muteOn(_muted);
    _applied = m;
    return;
  }
  _muted = m->isMuteOn();
}

void MuteKeeper::Toggle() {
  Sync();
  _muted = !_muted;
  SafeSndMgr::muteOn(_muted);  // without a manager yet, the next Sync hands it over
  Logger::LogFormat("sound {0}", _muted ? "muted" : "on");
}
