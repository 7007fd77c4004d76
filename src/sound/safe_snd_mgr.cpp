#include "sound/safe_snd_mgr.h"

#include "ground/logger.h"
#include "sound/sound_mgr.h"

namespace {
SoundMgr* mgr(const char* call) {
  SoundMgr* m = SoundMgr::instance();
  if (!m) Logger::LogErrorFormat("SafeSndMgr.{0}: no SoundMgr registered", call);
  return m;
}
}  // namespace

void SafeSndMgr::doPlayMusic(const std::string& name, bool loop) {
  if (auto* m = mgr("doPlayMusic")) m->doPlayMusic(name, loop);
}
void SafeSndMgr::doStopMusic() {
  if (auto* m = mgr("doStopMusic")) m->doStopMusic();
}
void SafeSndMgr::doPlayEff(const std::string& name, int channel) {
  if (auto* m = mgr("doPlayEff")) m->doPlayEff(name, channel);
}
void SafeSndMgr::muteOn(bool isMuteOn) {
  if (auto* m = SoundMgr::instance()) m->muteOn(isMuteOn);
}

void SafeSndMgr::clickBtn() { doPlayEff(SoundMgr::snd_click, 0); }
void SafeSndMgr::fire() { doPlayEff(SoundMgr::snd_fire, 0); }
void SafeSndMgr::kick() { doPlayEff(SoundMgr::snd_kick, 1); }
void SafeSndMgr::bomb() { doPlayEff(SoundMgr::snd_bomb, 2); }
void SafeSndMgr::horizontal() { doPlayEff(SoundMgr::snd_horizontal, 2); }
void SafeSndMgr::clear() { doPlayEff(SoundMgr::snd_clear, 2); }
void SafeSndMgr::coin() { clickBtn(); }
void SafeSndMgr::celebrate(bool grand) {
  if (grand) {
    doPlayEff(SoundMgr::snd_bomb, 1);
    return;
  }
  clear();
}

void SafeSndMgr::merge(int idx) {
  // Remainder with the sign of the dividend: merge(0) asks for merge_0, which never loads.
  const long long k = (static_cast<long long>(idx) - 1) % SoundMgr::snd_merge_cnt;
  doPlayEff(Logger::Format(SoundMgr::snd_merge_x, k + 1),
            static_cast<int>(k) + SoundMgr::eff_channel_base_cnt);
}
