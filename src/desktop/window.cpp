#include "desktop/window.h"

#include <SDL.h>

#include <cstdlib>
#include <epoxy/gl.h>

#include "desktop/start_checks.h"
#include "desktop/window_placement.h"
#include "desktop/keep_loaded.h"
#include "desktop/drm_devices.h"
#include "ground/logger.h"

namespace {

// GLES 3 on phones and in browsers (WebGL 2); on a desktop on request, to check the
// shaders compile for phones.
bool wantGles() {
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
  return true;
#else
  const char* v = std::getenv("MERGEWALL_GLES");
  if (!v) return false;
  const std::optional<bool> on = ParseSwitch(v);
  if (!on) Logger::LogErrorFormat("MERGEWALL_GLES=\"{0}\" is not understood (1 or 0, yes or no); desktop OpenGL it is", v);
  return on.value_or(false);
#endif
}

bool softwareRenderer() {
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string name = r ? r : "";
  return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
         name.find("Software") != std::string::npos;
}

std::vector<DisplayBounds> displays() {
  std::vector<DisplayBounds> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) out.push_back({r.x, r.y, r.w, r.h});
  }
  return out;
}

}  // namespace

Window::Window(const std::string& title, const Request& request) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    _error = std::string("cannot start SDL video: ") + SDL_GetError();
    return;
  }
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  _error = NoDisplayProblem(driver ? driver : "", asked ? asked : "");
  if (!_error.empty()) return;
  _gles = wantGles();
  const WindowPlacement place = PlaceWindow(request.asked, request.remembered, request.fallback, displays());
  if (!place.note.empty()) Logger::Log("Window: " + place.note);
  const int width = place.size.w, height = place.size.h;
  _openAt = place.pos;
  // Multisampling is nearly free on a GPU and doubles a software rasteriser's frame,
  // so a software context is made again without it; with no GPU to be had it is not
  // tried at all (the window and context made in vain cost the start a few frames).
  const bool gpu = MayHaveGpu();
  for (int samples : {4, 0}) {
    if (samples > 0 && !gpu) continue;
    if (open(title, width, height, samples) && (samples == 0 || !softwareRenderer())) break;
    close();
  }
  if (!_ctx) return;
  _error.clear();
  noteWindowed();
  if (place.fullscreen) SetFullscreen(true);
  KeepLoadedLibrariesForLeakCheck();
#ifndef __EMSCRIPTEN__  // in a browser the page's animation frames pace the loop
  if (SDL_GL_SetSwapInterval(1) != 0) Logger::Log("Window: vsync not available, frames are paced by timer");
#endif
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  Logger::LogFormat("Window: {0} on {1}", v ? v : "(unknown version)", r ? r : "(unknown renderer)");
}

bool Window::open(const std::string& title, int width, int height, int samples) {
  if (_gles) {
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
  const int x = _openAt ? _openAt->x : int(SDL_WINDOWPOS_CENTERED), y = _openAt ? _openAt->y : int(SDL_WINDOWPOS_CENTERED);
  _win = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
  if (!_win) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  _ctx = SDL_GL_CreateContext(_win);
  if (!_ctx) {
    _error = std::string(_gles ? "cannot create an OpenGL ES 3.0 context: " : "cannot create an OpenGL 3.3 core context: ") +
             SDL_GetError();
    return false;
  }
  return true;
}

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

float Window::pixelScale() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_win, &ww, &wh);
  SDL_GL_GetDrawableSize(_win, &dw, &dh);
  return ww > 0 ? float(dw) / float(ww) : 1.f;
}

void Window::swap() { SDL_GL_SwapWindow(_win); }

bool Window::SetFullscreen(bool on) {
  if (on && !fullscreen()) noteWindowed();
  if (SDL_SetWindowFullscreen(_win, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Logger::LogErrorFormat("Window: cannot {0} fullscreen: {1}", on ? "enter" : "leave", SDL_GetError());
    return false;
  }
  return true;
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(_win) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::noteWindowed() {
  if (!_win || fullscreen()) return;
  int w = 0, h = 0, x = 0, y = 0;
  SDL_GetWindowSize(_win, &w, &h);
  SDL_GetWindowPosition(_win, &x, &y);
  // The position read back is the inside's, the one a new window is put at is its
  // frame's: without the frame's borders taken off, each start would creep down.
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(_win, &top, &left, nullptr, nullptr) == 0) {
    x -= left;
    y -= top;
  }
  if (w > 0 && h > 0) _windowedSize = {w, h};
  _windowedPos = DesktopSettings::Point{x, y};
}

void Window::Remember(DesktopSettings& out) {
  if (!_win) return;
  noteWindowed();
  if (_windowedSize.w > 0) out.windowSize = _windowedSize;
  out.windowPos = _windowedPos;
  out.fullscreen = fullscreen();
}
