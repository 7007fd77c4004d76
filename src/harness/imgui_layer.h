#pragma once
#include <imgui.h>

#include <functional>
#include <string>
#include <vector>

#include "harness/panel_layer.h"

class Window;

// The developer panel's drawing layer (Dear ImGui over SDL2 and OpenGL), drawn after
// the UI. The panel's model says when it is up (F1 and the debug button reach the model,
// not this layer); while it is down it costs nothing and takes no input.
class ImGuiLayer final : public PanelLayer {
 public:
  explicit ImGuiLayer(Window& window);
  ~ImGuiLayer() override;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // The panel's contents: ImGui calls, once per frame while visible.
  void SetPanel(std::function<void()> panel) { _panel = std::move(panel); }
  // Asked every frame: whether the panel is up.
  void SetShown(std::function<bool()> shown) { _shown = std::move(shown); }
  bool visible() const override { return _shown && _shown(); }
  // A font file for the panel's texts, with the glyphs of `texts` (Chinese labels) on
  // top of the Latin ones; without it, or when the file fails, ImGui's own font.
  void UseFont(const std::string& file, float size, const std::vector<std::string>& texts);

  // True when the event belongs to the panel (the pointer is over it, or it has the
  // keyboard), so the game must not see it.
  bool Consumes(const SDL_Event& e) override;
  void Draw() override;

 private:
  std::function<void()> _panel;
  std::function<bool()> _shown;
  ImVector<ImWchar> _ranges;  // read by the font atlas when it is built
  bool _ok = false;
};
