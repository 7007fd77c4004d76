#include "browser/web_clips.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/clips.h"

// For the browser test: the bytes the page plays for `name` (made by the sound library's
// synthesiser, as the desktop's files are), to compare with the desktop's files. Answers a
// copy the page frees (with _free); its length is left at Module.mwClipBytes.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* mw_web_clip_wav(const char* name) {
  const std::vector<std::uint8_t> wav = snd::clipWav(name);
  EM_ASM({ Module.mwClipBytes = $0; }, int(wav.size()));
  if (wav.empty()) return nullptr;
  auto* copy = static_cast<std::uint8_t*>(std::malloc(wav.size()));
  if (copy) std::memcpy(copy, wav.data(), wav.size());
  return copy;
}

void MakeClipsInThePage(MixerAudio& audio) { audio.MakeClipsWith(snd::clipWav); }
