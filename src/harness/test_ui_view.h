#pragma once
#include <string>
#include <vector>

class TestUI;
namespace eng {
class World;
}

// The developer panel of the current screen, when it has one (debug builds).
TestUI* CurrentDebugPanel(eng::World& world);

// Draws the panel's rows, texts and the camera adjustment with Dear ImGui, once a frame,
// and hands every click to the model.
void DrawTestUI(TestUI& ui);

// Every text the panel may show that ImGui's built-in font lacks (the Chinese labels).
std::vector<std::string> TestUITexts();
