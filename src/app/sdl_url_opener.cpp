/*
 * Refuses an empty address, passes others to SDL and logs SDL's error on failure.
 */
#include "app/sdl_url_opener.h"

#include <SDL.h>

#include "ground/logger.h"

bool SdlUrlOpener::Open(const std::string& url) {
  if (url.empty()) return false;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Logger::LogErrorFormat("SdlUrlOpener: {0}", SDL_GetError());
  return false;
}
