#include "app/window.h"

#include <SDL.h>

#include "services/logger.h"

Window::Window(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
#ifdef __ANDROID__
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  _win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!_win) {
    // Some servers (Xvfb among them) have no multisampled visuals; try without.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    _win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  }
  if (!_win) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  _ctx = SDL_GL_CreateContext(_win);
  if (!_ctx) {
    _error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return;
  }
  if (SDL_GL_SetSwapInterval(1) != 0) Logger::Log("Window: vsync not available, frames are paced by timer");
}

Window::~Window() {
  if (_ctx) SDL_GL_DeleteContext(_ctx);
  if (_win) SDL_DestroyWindow(_win);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(_win, &w, &h); }

float Window::pixelScale() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_win, &ww, &wh);
  SDL_GL_GetDrawableSize(_win, &dw, &dh);
  return ww > 0 ? float(dw) / float(ww) : 1.f;
}

void Window::swap() { SDL_GL_SwapWindow(_win); }
