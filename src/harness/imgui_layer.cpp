#include "harness/imgui_layer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <string>

#include "desktop/window.h"
#include "ground/logger.h"

ImGuiLayer::ImGuiLayer(Window& window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the binary
  ImGui::StyleColorsDark();
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const bool es = version && std::string(version).rfind("OpenGL ES", 0) == 0;
  _ok = ImGui_ImplSDL2_InitForOpenGL(window.sdl(), SDL_GL_GetCurrentContext()) &&
        ImGui_ImplOpenGL3_Init(es ? "#version 300 es" : "#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  if (_ok) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  ImGui::DestroyContext();
}

void ImGuiLayer::UseFont(const std::string& file, float size, const std::vector<std::string>& texts) {
  if (!_ok || file.empty()) return;
  ImGuiIO& io = ImGui::GetIO();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  for (const std::string& text : texts) builder.AddText(text.c_str());
  _ranges.clear();
  builder.BuildRanges(&_ranges);
  if (!io.Fonts->AddFontFromFileTTF(file.c_str(), size, nullptr, _ranges.Data)) {
    Logger::LogErrorFormat("ImGuiLayer: cannot load the font {0}; the built-in one stays", file);
    io.Fonts->Clear();
    io.Fonts->AddFontDefault();
  }
}

bool ImGuiLayer::Consumes(const SDL_Event& e) {
  if (!_ok || !visible()) return false;
  ImGui_ImplSDL2_ProcessEvent(&e);
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void ImGuiLayer::Draw() {
  if (!_ok || !_panel || !visible()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  _panel();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
