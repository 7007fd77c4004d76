#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/event.h"
#include "engine/lifetime.h"

// Loads the game's sound effects once and plays them on fixed effect channels, so a
// burst of merges never cuts off a kick or a bomb. One per process: created on the
// start-up screen, it outlives every screen load.
class SoundMgr {
 public:
  static inline const std::string snd_click = "click_btn";
  static inline const std::string snd_fire = "fire";
  static inline const std::string snd_kick = "kick";
  static inline const std::string snd_merge_1 = "merge_1";
  static inline const std::string snd_merge_2 = "merge_2";
  static inline const std::string snd_merge_3 = "merge_3";
  static inline const std::string snd_merge_4 = "merge_4";
  static inline const std::string snd_merge_5 = "merge_5";
  static inline const std::string snd_merge_6 = "merge_6";
  static inline const std::string snd_merge_7 = "merge_7";
  static inline const std::string snd_merge_x = "merge_{0}";
  static inline const std::string snd_bomb = "bomb";
  static inline const std::string snd_horizontal = "horizontal";
  static inline const std::string snd_clear = "clear";

  static constexpr int snd_merge_cnt = 7;
  static constexpr int eff_channel_base_cnt = 3;  // 0..2 single sounds, merges from 3
  static constexpr int eff_channel_cnt = 10;

  // The registered manager, or none.
  static SoundMgr* instance() { return _instance.get(); }
  // Comes alive on `device`: registers itself unless a manager is registered already,
  // in which case that one is returned and nothing else happens. `withMusic` sets up
  // the music player.
  static SoundMgr& Create(eng::AudioDevice& device, bool withMusic = true);
  static void destroy() { _instance.reset(); }

  // Loads every clip of audioNames; `callback` runs once all 13 jobs have finished.
  void load(eng::Callback callback);
  // One load job for the resource path `str` (e.g. "snd/fire").
  void Load(const std::string& str);

  void doPlayEff(const std::string& name, int channel);
  void doPlayMusic(const std::string& name, bool loop);
  void doStopMusic();
  void muteOn(bool isOn);

  bool isMuteOn() const { return _isMuteOn; }
  // What the last load finished with, for tests: jobs done, and the clips it kept.
  int loadedCntForTests() const { return _loadedCnt; }
  const std::map<std::string, eng::ClipPtr>& audioClipsForTests() const { return _audioClips; }

  ~SoundMgr();
  SoundMgr(const SoundMgr&) = delete;
  SoundMgr& operator=(const SoundMgr&) = delete;

 private:
  SoundMgr(eng::AudioDevice& device, bool withMusic);
  void onLoaded(const std::string& path, const eng::ClipPtr& clip);

  static inline std::unique_ptr<SoundMgr> _instance;

  eng::AudioDevice& _device;
  std::optional<eng::AudioPlayer> _audioMusic;
  std::vector<eng::AudioPlayer> _audioEffects;
  bool _isMuteOn = false;
  std::vector<std::string> _audioNames;
  std::map<std::string, eng::ClipPtr> _audioClips;
  int _loadedCnt = 0;
  eng::Callback _callback;
  eng::Lifetime _life;  // load jobs finishing after destroy() are dropped
};
