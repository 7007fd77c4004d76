#pragma once
#include <string>

typedef struct SDL_Window SDL_Window;
typedef void* SDL_GLContext;

// The SDL window with its GL 3.3 core context (vsync on). Sizes are logical window
// sizes on creation; everything that draws or hit-tests uses drawableSize().
class Window {
 public:
  Window(const std::string& title, int width, int height);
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

 private:
  bool open(const std::string& title, int width, int height, int samples);
  void close();

  SDL_Window* _win = nullptr;
  SDL_GLContext _ctx = nullptr;
  std::string _error;
};
