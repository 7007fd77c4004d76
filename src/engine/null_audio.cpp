#include "engine/null_audio.h"

#include <utility>

namespace eng {

void NullAudioDevice::LoadAsync(const std::string& path, std::function<void(ClipPtr)> done) {
  _loads.push_back({path, std::move(done)});
}

void NullAudioDevice::Update() {
  // The queue is emptied first, so a done callback may call LoadAsync; its request waits for the
  // next Update.
  std::vector<Load> loads = std::exchange(_loads, {});
  for (auto& load : loads) {
    ClipPtr clip;
    if (!missing.contains(load.path)) {
      auto c = std::make_shared<AudioClip>();
      c->path = load.path;
      const auto slash = load.path.find_last_of('/');
      // "sfx/tap" is named "tap".
      c->name = slash == std::string::npos ? load.path : load.path.substr(slash + 1);
      c->seconds = 0.5f;
      clip = std::move(c);
    }
    if (load.done) load.done(clip);
  }
}

NullAudioDevice::Channel* NullAudioDevice::channel(int ch) {
  if (ch < kMusicChannel || ch >= _channels) return nullptr;
  // Slot 0 is kept for music, so effect channel 0 lands in slot 1.
  return &_state[static_cast<std::size_t>(ch + 1)];
}
const NullAudioDevice::Channel* NullAudioDevice::channel(int ch) const {
  return const_cast<NullAudioDevice*>(this)->channel(ch);
}

void NullAudioDevice::Play(int ch, const ClipPtr& clip, bool loop) {
  Channel* c = channel(ch);
  if (!c || !clip) return;
  c->clip = clip;
  c->playing = true;
  plays.push_back({ch, clip->name, loop, c->muted});
  if (plays.size() > kPlaysKept) plays.pop_front();
  ++playCount;
}

void NullAudioDevice::Stop(int ch) {
  if (Channel* c = channel(ch)) c->playing = false;
}

void NullAudioDevice::SetMute(int ch, bool mute) {
  if (Channel* c = channel(ch)) c->muted = mute;
}

bool NullAudioDevice::IsPlaying(int ch) const {
  const Channel* c = channel(ch);
  return c && c->playing;
}

bool NullAudioDevice::IsMuted(int ch) const {
  const Channel* c = channel(ch);
  return c && c->muted;
}

std::string NullAudioDevice::PlayingClip(int ch) const {
  const Channel* c = channel(ch);
  return c && c->playing && c->clip ? c->clip->name : std::string{};
}

}  // namespace eng
