#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// One scenario of the rules probe, checked before anything runs.
struct ProbeOp {
  bool revive = false;
  int fireType = 0;
  int index = 0;
};

struct Scenario {
  int minType = 0;
  int maxType = 5;
  std::optional<std::vector<int>> grid;
  int maxTypeGot = 0;
  std::optional<std::vector<int>> draws;
  std::optional<std::vector<int>> tutorialFill;
  std::vector<ProbeOp> ops;
};

// Thrown for input that does not describe a scenario.
struct BadScenario : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Scenario parseScenario(const std::string& text);
