#include "app/window.h"

#include <SDL.h>

#include <cstdlib>
#include <epoxy/gl.h>

#include "ground/logger.h"

namespace {

// GLES 3 on phones and in browsers (WebGL 2); on a desktop on request, to check the
// shaders compile for phones.
bool wantGles() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  return true;
#else
  const char* v = std::getenv("MERGEWALL_GLES");
  return v && std::string(v) == "1";
#endif
}

// Needs a current context, so it is asked only after open() has succeeded. Without a renderer name
// the answer is false.
bool softwareRenderer() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = r ? r : "";
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("Software") != std::string::npos;
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  // Multisampling is nearly free on a GPU and doubles a software rasteriser's frame,
  // so a software context is made again without it.
  for (int samples : {4, 0}) {
    if (open(title, width, height, samples) && (samples == 0 || !softwareRenderer())) break;
    close();
  }
  if (!_ctx) return;
  _error.clear();
#ifndef __EMSCRIPTEN__  // in a browser the page's animation frames pace the loop
  if (SDL_GL_SetSwapInterval(1) != 0) Logger::Log("Window: vsync not available, frames are paced by timer");
#endif
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Logger::LogFormat("Window: {0} on {1}", v ? v : "(unknown version)", r ? r : "(unknown renderer)");
}

bool Window::open(const std::string& title, int width, int height, int samples) {
  if (wantGles()) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  _win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!_win) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  _ctx = SDL_GL_CreateContext(_win);
  if (!_ctx) {
    _error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  return true;
}

// The context goes before the window it was made for. The pointers are cleared because the
// constructor may open again and the destructor calls this once more.
void Window::close() {
  if (_ctx) SDL_GL_DeleteContext(_ctx);
  if (_win) SDL_DestroyWindow(_win);
  _ctx = nullptr;
  _win = nullptr;
}

Window::~Window() {
  close();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(_win, &w, &h); }

// Drawable pixels per window unit: a 1280 wide window with 2560 drawable pixels gives 2. A window
// without width gives 1, which avoids dividing by zero.
float Window::pixelScale() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_win, &ww, &wh);
  SDL_GL_GetDrawableSize(_win, &dw, &dh);
  return ww > 0 ? float(dw) / float(ww) : 1.f;
}

void Window::swap() { SDL_GL_SwapWindow(_win); }
