#pragma once
#include <optional>
#include <string>

#include "desktop/desktop_settings.h"

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

// The SDL window with its GL 3.3 core context (vsync on). Sizes are logical window
// sizes on creation; everything that draws or hit-tests uses drawableSize().
class Window {
 public:
  struct Request {
    std::optional<DesktopSettings::Size> asked;  // --window
    DesktopSettings remembered;
    DesktopSettings::Size fallback{540, 960};
  };
  Window(const std::string& title, const Request& request);
  // Exactly this size (fitted to the display), nothing remembered: tools and previews.
  Window(const std::string& title, int width, int height)
      : Window(title, Request{DesktopSettings::Size{width, height}, {}, {width, height}}) {}
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  bool ok() const { return _ctx != nullptr; }
  const std::string& error() const { return _error; }
  void drawableSize(int& w, int& h) const;
  // Drawable pixels per window (event) unit; 1 without high DPI.
  float pixelScale() const;
  void swap();
  // Borderless fullscreen on the window's display; false when the system refused.
  bool SetFullscreen(bool on);
  bool fullscreen() const;
  SDL_Window* sdl() const { return _win; }
  // Size, position and fullscreen as they are now, to remember for the next run; the
  // size and position are the windowed ones even while fullscreen.
  void Remember(DesktopSettings& out);

 private:
  bool open(const std::string& title, int width, int height, int samples);
  void close();
  void noteWindowed();

  SDL_Window* _win = nullptr;
  SDL_GLContext _ctx = nullptr;
  std::string _error;
  bool _gles = false;
  DesktopSettings::Size _windowedSize;
  std::optional<DesktopSettings::Point> _windowedPos;
  std::optional<DesktopSettings::Point> _openAt;
};
