#pragma once
#include "desktop/mixer_audio.h"

// A page downloads no sound clips: `audio` makes each with the sound library's
// synthesiser, the bytes the desktop's files hold. The browser test reads them back
// (Module.mwClipWav) to compare with those files.
void MakeClipsInThePage(MixerAudio& audio);
