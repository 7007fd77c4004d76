// The browser build's character-set conversion: none. SDL2 converts text through the C
// library's iconv only for SDL_mixer's reading of ID3 tags, which the game's generated
// WAVE clips never carry; the C library's iconv would bring some 150 KB of legacy CJK
// code pages into the download. Defined here, it is never taken from the C library: an
// open fails, and SDL's conversion answers with no text.
#include <cerrno>
#include <cstddef>

extern "C" {

using iconv_t = void*;

iconv_t iconv_open(const char*, const char*) {
  errno = EINVAL;
  return reinterpret_cast<iconv_t>(-1);
}

size_t iconv(iconv_t, char**, size_t*, char**, size_t*) {
  errno = EBADF;
  return static_cast<size_t>(-1);
}

int iconv_close(iconv_t) { return 0; }
}
