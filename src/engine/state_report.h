#pragma once
#include <nlohmann/json.hpp>

namespace eng {

// A screen that can describe the game it runs, for scripted runs that check the state
// at exit (the desktop's --dump-state). The caller fills its defaults first; the screen
// overwrites the keys it knows.
class StateReport {
 public:
  virtual ~StateReport() = default;
  virtual void ReportState(nlohmann::ordered_json& out) const = 0;
};

}  // namespace eng
