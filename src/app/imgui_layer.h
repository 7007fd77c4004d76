#pragma once
#include <functional>

class Window;
union SDL_Event;

// The developer panel's drawing layer (Dear ImGui over SDL2 and OpenGL), drawn after
// the UI. Hidden until F1 is pressed; while hidden it costs nothing and takes no input.
class ImGuiLayer {
 public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // The panel's contents: ImGui calls, once per frame while visible.
  void SetPanel(std::function<void()> panel) { _panel = std::move(panel); }
  bool visible() const { return _visible; }
  void Toggle() { _visible = !_visible; }

  // True when the event belongs to the panel (the pointer is over it, or it has the
  // keyboard), so the game must not see it.
  bool Consumes(const SDL_Event& e);
  void Draw();

 private:
  std::function<void()> _panel;
  bool _visible = false;
  bool _ok = false;
};
