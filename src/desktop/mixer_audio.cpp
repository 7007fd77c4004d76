#include "desktop/mixer_audio.h"

#include <SDL.h>

#include <filesystem>

#include "ground/logger.h"

MixerAudio::MixerAudio(std::string resourceRoot) : _root(std::move(resourceRoot)) {}

// The device opens with the first load or play, not with the program: opening it can
// take a while, and the first frame should not wait for it.
void MixerAudio::open() {
  if (_tried) return;
  _tried = true;
  // One channel: every clip of the game is mono, and the mixer keeps each clip converted
  // to the device's format, so a stereo device would hold every sample twice. SDL
  // plays the mono mix on both speakers alike.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
    Logger::LogErrorFormat("MixerAudio: no audio device ({0}); the game runs silent", SDL_GetError());
    return;
  }
  _open = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate > 0 && channels > 0)
    _bytesPerSecond = float(rate) * float(channels) * float(SDL_AUDIO_BITSIZE(format) / 8);
  Mix_AllocateChannels(kEffectChannels + 1);
}

MixerAudio::~MixerAudio() {
  if (_open) {
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
  }
  if (_tried) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::FileFor(const std::string& resourcePath) const {
  // Resource paths are the game's own ("snd/fire"), but keep them inside the root anyway.
  const std::filesystem::path rel(resourcePath);
  if (rel.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (std::filesystem::path(_root) / rel).string() + ".wav";
}

int MixerAudio::mixChannel(int channel) const {
  if (channel == kMusicChannel) return kEffectChannels;
  return channel >= 0 && channel < kEffectChannels ? channel : -2;
}

void MixerAudio::LoadAsync(const std::string& path, std::function<void(eng::ClipPtr)> done) {
  _pending.push_back({path, std::move(done)});
}

eng::ClipPtr MixerAudio::load(const std::string& path) {
  open();
  const std::string file = FileFor(path);
  std::error_code ec;
  if (file.empty()) return nullptr;
  const std::string name = std::filesystem::path(path).filename().string();
  const std::vector<std::uint8_t> made = _maker ? _maker(name) : std::vector<std::uint8_t>{};
  if (_maker ? made.empty() : !std::filesystem::is_regular_file(file, ec)) return nullptr;
  auto clip = std::make_shared<eng::AudioClip>();
  clip->name = name;
  clip->path = path;
  if (!_open) return clip;
  // The mixer converts made bytes into a chunk of its own: they may go after.
  Mix_Chunk* chunk = _maker ? Mix_LoadWAV_RW(SDL_RWFromConstMem(made.data(), int(made.size())), 1)
                            : Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Logger::LogErrorFormat("MixerAudio: cannot read {0}: {1}", file, Mix_GetError());
    return nullptr;
  }
  clip->seconds = float(chunk->alen) / _bytesPerSecond;
  clip->handle = reinterpret_cast<std::uintptr_t>(chunk);
  _chunks.emplace_back(chunk);
  return clip;
}

void MixerAudio::Update() {
  // The clips are small: one load a frame keeps start-up smooth and loads asynchronous
  // in the way the game expects (done is never called inside LoadAsync).
  if (_pending.empty()) return;
  Pending p = std::move(_pending.front());
  _pending.pop_front();
  eng::ClipPtr clip = load(p.path);
  if (p.done) p.done(clip);
}

void MixerAudio::Play(int channel, const eng::ClipPtr& clip, bool loop) {
  open();
  const int ch = mixChannel(channel);
  if (!_open || ch < 0 || !clip || !clip->handle) return;
  Mix_Volume(ch, _muted[size_t(ch)] ? 0 : MIX_MAX_VOLUME);
  Mix_PlayChannel(ch, reinterpret_cast<Mix_Chunk*>(clip->handle), loop ? -1 : 0);
}

void MixerAudio::Stop(int channel) {
  const int ch = mixChannel(channel);
  if (_open && ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudio::SetMute(int channel, bool mute) {
  const int ch = mixChannel(channel);
  if (ch < 0) return;
  _muted[size_t(ch)] = mute;
  if (_open) Mix_Volume(ch, mute ? 0 : MIX_MAX_VOLUME);
}

bool MixerAudio::IsPlaying(int channel) const {
  const int ch = mixChannel(channel);
  return _open && ch >= 0 && Mix_Playing(ch) != 0;
}
