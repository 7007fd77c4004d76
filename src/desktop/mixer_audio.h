#pragma once
#include <SDL_mixer.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"

// SDL2_mixer as the game's audio device: 10 effect channels and one music channel.
// Clips are WAV files under the resource root ("snd/fire" is <root>/snd/fire.wav).
// Without an audio device it logs once and runs silent: clips still "load" when their
// file exists, so the game's bookkeeping is the same, and plays do nothing.
class MixerAudio final : public eng::AudioDevice {
 public:
  static constexpr int kEffectChannels = 10;

  explicit MixerAudio(std::string resourceRoot);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Whether the device is open; it opens with the first load or play.
  bool hasDevice() const { return _open; }
  // The file a resource path names; empty when the path would leave the root.
  std::string FileFor(const std::string& resourcePath) const;

  // WAV bytes of a clip by its name ("fire"); empty when it has none.
  using ClipMaker = std::function<std::vector<std::uint8_t>(const std::string& name)>;
  // Clips are made by `maker` instead of read from files (a browser downloads no clips).
  void MakeClipsWith(ClipMaker maker) { _maker = std::move(maker); }

  void LoadAsync(const std::string& path, std::function<void(eng::ClipPtr)> done) override;
  void Update() override;
  int ChannelCount() const override { return kEffectChannels; }
  void Play(int channel, const eng::ClipPtr& clip, bool loop) override;
  void Stop(int channel) override;
  void SetMute(int channel, bool mute) override;
  bool IsPlaying(int channel) const override;

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
  };
  struct Pending {
    std::string path;
    std::function<void(eng::ClipPtr)> done;
  };
  void open();
  eng::ClipPtr load(const std::string& path);
  // Our channel numbers to the mixer's: music sits after the effects.
  int mixChannel(int channel) const;

  std::string _root;
  ClipMaker _maker;
  bool _tried = false;  // open() has run
  bool _open = false;
  float _bytesPerSecond = 44100 * 2;  // of the opened device: 16-bit mono unless SDL gave another
  std::deque<Pending> _pending;
  std::vector<std::unique_ptr<Mix_Chunk, ChunkFree>> _chunks;  // alive as long as the device
  std::vector<bool> _muted = std::vector<bool>(kEffectChannels + 1, false);
};
