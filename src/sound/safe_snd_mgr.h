#pragma once
#include <string>

// The game asks for sounds by meaning through here; clip names and channels stay in one
// place. Calls without a registered SoundMgr log an error and play nothing.
class SafeSndMgr {
 public:
  static void doPlayMusic(const std::string& name, bool loop);
  static void doStopMusic();
  static void doPlayEff(const std::string& name, int channel);
  static void muteOn(bool isMuteOn);

  static void clickBtn();
  static void fire();
  static void kick();
  // The idx-th merge sound of a shot (1 based): merge_1 .. merge_7 on channels 3 .. 9,
  // then round again.
  static void merge(int idx);
  static void bomb();
  static void horizontal();
  static void clear();
};
