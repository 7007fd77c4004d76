#pragma once
#include <cstddef>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

namespace eng {

// A silent device for tests and headless runs. Every path loads (one frame later)
// unless it was marked missing; the latest plays are recorded, so a long headless run
// does not grow by every sound it ever played.
class NullAudioDevice final : public AudioDevice {
 public:
  explicit NullAudioDevice(int channels = 10) : _channels(channels), _state(channels + 1) {}

  struct PlayRecord {
    int channel;
    std::string clip;
    bool loop;
    bool muted;
  };
  static constexpr std::size_t kPlaysKept = 256;
  std::deque<PlayRecord> plays;  // the latest kPlaysKept, oldest first
  std::size_t playCount = 0;     // every play since the start
  std::set<std::string> missing;  // paths that fail to load

  void LoadAsync(const std::string& path, std::function<void(ClipPtr)> done) override;
  void Update() override;
  int ChannelCount() const override { return _channels; }
  void Play(int channel, const ClipPtr& clip, bool loop) override;
  void Stop(int channel) override;
  void SetMute(int channel, bool mute) override;
  bool IsPlaying(int channel) const override;
  bool IsMuted(int channel) const;
  std::string PlayingClip(int channel) const;
  std::size_t PendingLoads() const { return _loads.size(); }

 private:
  struct Channel {
    ClipPtr clip;
    bool playing = false;
    bool muted = false;
  };
  Channel* channel(int ch);
  const Channel* channel(int ch) const;

  struct Load {
    std::string path;
    std::function<void(ClipPtr)> done;
  };
  int _channels;
  std::vector<Channel> _state;  // [0] is music, then effects
  std::vector<Load> _loads;
};

}  // namespace eng
