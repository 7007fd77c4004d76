#include "sound/sound_mgr.h"

#include "ground/logger.h"

SoundMgr& SoundMgr::Create(eng::AudioDevice& device, bool withMusic) {
  if (!_instance) _instance.reset(new SoundMgr(device, withMusic));
  return *_instance;
}

SoundMgr::SoundMgr(eng::AudioDevice& device, bool withMusic)
    : _device(device),
      _audioNames{snd_click,   snd_fire,    snd_kick,    snd_merge_1, snd_merge_2,
                  snd_merge_3, snd_merge_4, snd_merge_5, snd_merge_6, snd_merge_7,
                  snd_bomb,    snd_horizontal, snd_clear} {
  if (withMusic) _audioMusic.emplace(device, eng::AudioDevice::kMusicChannel);
  _audioEffects.reserve(eff_channel_cnt);
  for (int ch = 0; ch < eff_channel_cnt; ++ch) _audioEffects.emplace_back(device, ch);
}

SoundMgr::~SoundMgr() = default;

void SoundMgr::load(eng::Callback callback) {
  _callback = std::move(callback);
  _loadedCnt = 0;
  for (const auto& name : _audioNames) Load(Logger::Format("snd/{0}", name));
}

void SoundMgr::Load(const std::string& str) {
  const eng::LifeToken life = _life.Token();
  _device.LoadAsync(str, [this, life, str](eng::ClipPtr clip) {
    if (life.expired()) return;
    onLoaded(str, clip);
  });
}

void SoundMgr::onLoaded(const std::string& path, const eng::ClipPtr& clip) {
  if (clip) {
    _audioClips.erase(clip->name);
    _audioClips[clip->name] = clip;
  } else {
    Logger::LogErrorFormat("SoundMgr.Load sound \"{0}\" not loaded", path);
  }
  ++_loadedCnt;
  if (_loadedCnt == static_cast<int>(_audioNames.size()) && _callback) _callback();
}

void SoundMgr::doPlayEff(const std::string& name, int channel) {
  auto it = _audioClips.find(name);
  if (it == _audioClips.end() || channel < 0 || channel >= static_cast<int>(_audioEffects.size())) return;
  eng::AudioPlayer& player = _audioEffects[static_cast<std::size_t>(channel)];
  player.clip = it->second;
  player.Play();
}

void SoundMgr::doPlayMusic(const std::string& name, bool loop) {
  auto it = _audioClips.find(name);
  if (it == _audioClips.end() || !_audioMusic) return;
  if (_audioMusic->clip == it->second) return;  // already holds it, playing or not
  _audioMusic->clip = it->second;
  _audioMusic->loop = loop;
  _audioMusic->Play();
}

void SoundMgr::doStopMusic() {
  if (_audioMusic && _audioMusic->clip) _audioMusic->Stop();
}

void SoundMgr::muteOn(bool isOn) {
  _isMuteOn = isOn;
  if (_audioMusic) _audioMusic->SetMute(isOn);
  for (auto& player : _audioEffects) player.SetMute(isOn);
}
