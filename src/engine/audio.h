#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eng {

// A loaded sound. `name` is the resource's own name ("fire" for "snd/fire").
struct AudioClip {
  std::string name;
  std::string path;
  float seconds = 0;
  std::uintptr_t handle = 0;  // the device's own data
};
using ClipPtr = std::shared_ptr<const AudioClip>;

// The sound output of the platform: numbered effect channels plus one music channel.
// A clip played on a channel replaces what that channel was playing. Resource paths
// ("snd/merge_3") are mapped to files by the device.
class AudioDevice {
 public:
  static constexpr int kMusicChannel = -1;

  virtual ~AudioDevice() = default;

  // Starts loading; `done` is called later on the main thread (from Update) with the
  // clip, or with null when the resource cannot be loaded. Always called exactly once.
  virtual void LoadAsync(const std::string& path, std::function<void(ClipPtr)> done) = 0;
  // Delivers finished loads; the frame loop calls it once per frame.
  virtual void Update() = 0;

  virtual int ChannelCount() const = 0;  // effect channels 0..count-1
  virtual void Play(int channel, const ClipPtr& clip, bool loop) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetMute(int channel, bool mute) = 0;
  virtual bool IsPlaying(int channel) const = 0;
};

// One player on one channel of a device, with the state the game sets on it.
class AudioPlayer {
 public:
  AudioPlayer(AudioDevice& device, int channel) : _device(device), _channel(channel) {}

  ClipPtr clip;
  bool loop = false;

  int Channel() const { return _channel; }
  void Play() {
    if (clip) _device.Play(_channel, clip, loop);
  }
  void Stop() { _device.Stop(_channel); }
  bool IsPlaying() const { return _device.IsPlaying(_channel); }
  bool Mute() const { return _mute; }
  void SetMute(bool mute) {
    _mute = mute;
    _device.SetMute(_channel, mute);
  }

 private:
  AudioDevice& _device;
  int _channel;
  bool _mute = false;
};

}  // namespace eng
