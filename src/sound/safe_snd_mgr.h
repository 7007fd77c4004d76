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
  // A big moment over its own sound: a 2048 rings the clear chime (channel 2) over its
  // merge; a 4096 or a clear-all (`grand`) booms under its chime (the bomb on channel 1,
  // free by then: the kick only sounds at a landing).
  static void celebrate(bool grand);
  // Coins reach the counter: a bright tick (the click clip) on channel 0, free once the
  // launch's sound is over.
  static void coin();
};
