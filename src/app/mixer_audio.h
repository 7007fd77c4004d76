#pragma once
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

// SDL2_mixer behind the game's sound channels: 10 numbered effect channels and one
// music player. Clips are WAV files under the resource root ("snd/fire" is
// <root>/snd/fire.wav). Without an audio device it logs once and stays silent.
class MixerAudio {
 public:
  static constexpr int kEffectChannels = 10;

  explicit MixerAudio(std::string resourceRoot);
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool hasDevice() const { return _open; }
  // The file a resource path names; empty when the path tries to leave the root.
  std::string FileFor(const std::string& resourcePath) const;
  // Loads (or reloads) a clip; its name is the last part of the path ("fire").
  // Returns that name, or empty when the file is missing or unreadable. Silent mode
  // still checks the file, so a missing clip is reported the same way.
  std::string Load(const std::string& resourcePath);
  bool Has(const std::string& name) const { return _clips.count(name) != 0; }

  void PlayEffect(const std::string& name, int channel);
  void PlayMusic(const std::string& name, bool loop);
  void StopMusic();
  void SetMute(bool mute);
  bool muted() const { return _mute; }
  const std::string& musicClip() const { return _musicName; }

 private:
  struct ChunkFree {
    void operator()(Mix_Chunk* c) const;
  };
  std::string _root;
  bool _open = false;
  bool _mute = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> _clips;
  std::map<std::string, bool> _silentClips;  // names known without a device
  std::string _musicName;
  int _musicChannel = kEffectChannels;  // music plays a clip on its own channel
};
