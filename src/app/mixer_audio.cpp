#include "app/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>

#include "services/logger.h"

void MixerAudio::ChunkFree::operator()(Mix_Chunk* c) const {
  if (c) Mix_FreeChunk(c);
}

MixerAudio::MixerAudio(std::string resourceRoot) : _root(std::move(resourceRoot)) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Logger::LogErrorFormat("MixerAudio: no audio device ({0}); the game runs silent", SDL_GetError());
    return;
  }
  _open = true;
  Mix_AllocateChannels(kEffectChannels + 1);
}

MixerAudio::~MixerAudio() {
  _clips.clear();
  if (_open) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerAudio::FileFor(const std::string& resourcePath) const {
  // Resource paths are ours ("snd/fire"), but keep them inside the root all the same.
  const std::filesystem::path rel(resourcePath);
  if (rel.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (std::filesystem::path(_root) / rel).string() + ".wav";
}

std::string MixerAudio::Load(const std::string& resourcePath) {
  const std::string file = FileFor(resourcePath);
  const std::string name = std::filesystem::path(resourcePath).filename().string();
  std::error_code ec;
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
  if (!_open) {
    _silentClips[name] = true;
    return name;
  }
  Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
  if (!chunk) {
    Logger::LogErrorFormat("MixerAudio: cannot read {0}: {1}", file, Mix_GetError());
    return {};
  }
  _clips[name].reset(chunk);  // a reload replaces the old clip
  return name;
}

void MixerAudio::PlayEffect(const std::string& name, int channel) {
  if (!_open || channel < 0 || channel >= kEffectChannels) return;
  auto it = _clips.find(name);
  if (it == _clips.end()) return;
  Mix_PlayChannel(channel, it->second.get(), 0);
  Mix_Volume(channel, _mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudio::PlayMusic(const std::string& name, bool loop) {
  if (name == _musicName) return;  // the same clip keeps playing (or stays stopped)
  auto it = _clips.find(name);
  if (it == _clips.end() && !_silentClips.count(name)) return;
  _musicName = name;
  if (!_open) return;
  Mix_PlayChannel(_musicChannel, it->second.get(), loop ? -1 : 0);
  Mix_Volume(_musicChannel, _mute ? 0 : MIX_MAX_VOLUME);
}

void MixerAudio::StopMusic() {
  if (_open && !_musicName.empty()) Mix_HaltChannel(_musicChannel);
}

void MixerAudio::SetMute(bool mute) {
  _mute = mute;
  if (_open) Mix_Volume(-1, mute ? 0 : MIX_MAX_VOLUME);
}
