/*
 * Turns the probe's input text into a checked Scenario, or throws BadScenario at the first
 * problem, naming the field where there is one. Absent fields keep the struct's defaults, and
 * unknown keys at the top level are ignored.
 */
#include "scenario.h"

#include <nlohmann/json.hpp>

#include <climits>

using nlohmann::json;

namespace {

int toInt(const json& v, const std::string& what) {
  if (!v.is_number_integer()) throw BadScenario(what + " must be an integer");
  // The library stores non-negative numbers as unsigned. They are compared that way, since one
  // above the long long range could turn negative and slip past the check. 2147483648 is refused
  // here.
  if (v.is_number_unsigned()) {
    if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
      throw BadScenario(what + " is outside the 32-bit range");
    return static_cast<int>(v.get<unsigned long long>());
  }
  const long long n = v.get<long long>();
  if (n < INT_MIN || n > INT_MAX) throw BadScenario(what + " is outside the 32-bit range");
  return static_cast<int>(n);
}

// Only an absent key gives the fallback; an explicit null is an error, unlike in intList.
int intField(const json& root, const char* key, int fallback) {
  const auto it = root.find(key);
  return it == root.end() ? fallback : toInt(*it, key);
}

std::optional<std::vector<int>> intList(const json& root, const char* key) {
  const auto it = root.find(key);
  // Absent and null both mean not given. An empty list is different: for draws it means the first
  // draw fails, not that the system generator is used.
  if (it == root.end() || it->is_null()) return std::nullopt;
  if (!it->is_array()) throw BadScenario(std::string(key) + " must be null or a list of integers");
  std::vector<int> out;
  out.reserve(it->size());
  // The position goes into the message, as in "grid[3] must be an integer".
  for (std::size_t i = 0; i < it->size(); ++i) out.push_back(toInt((*it)[i], std::string(key) + "[" + std::to_string(i) + "]"));
  return out;
}

ProbeOp parseOp(const json& op, std::size_t n) {
  const std::string where = "ops[" + std::to_string(n) + "]";
  // Exactly one key, so an op cannot ask for a hit and a revive together.
  if (!op.is_object() || op.size() != 1) throw BadScenario(where + " must be {\"hit\":[fireType,index]} or {\"revive\":true}");
  if (const auto it = op.find("revive"); it != op.end()) {
    if (!it->is_boolean() || !it->get<bool>()) throw BadScenario(where + ".revive must be true");
    return {true, 0, 0};
  }
  const auto hit = op.find("hit");
  if (hit == op.end() || !hit->is_array() || hit->size() != 2)
    throw BadScenario(where + " must be {\"hit\":[fireType,index]} or {\"revive\":true}");
  const int index = toInt((*hit)[1], where + ".hit index");
  // The last of the 9 by 6 cells is 53.
  if (index < 0 || index > 53) throw BadScenario(where + ".hit index " + std::to_string(index) + " is outside 0..53");
  return {false, toInt((*hit)[0], where + ".hit fireType"), index};
}

}  // namespace

Scenario parseScenario(const std::string& text) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::parse_error& e) {
    // Rethrown as BadScenario, the one type the caller catches around parsing.
    throw BadScenario(std::string("not JSON: ") + e.what());
  }
  if (!root.is_object()) throw BadScenario("the scenario must be a JSON object");
  Scenario s;
  s.minType = intField(root, "minType", s.minType);
  s.maxType = intField(root, "maxType", s.maxType);
  s.maxTypeGot = intField(root, "maxTypeGot", s.maxTypeGot);
  s.grid = intList(root, "grid");
  s.draws = intList(root, "draws");
  s.tutorialFill = intList(root, "tutorialFill");
  // One entry per column; runScenario indexes the list by column without checking its size again.
  if (s.tutorialFill && s.tutorialFill->size() != 6) throw BadScenario("tutorialFill must hold 6 integers");
  if (const auto ops = root.find("ops"); ops != root.end()) {
    if (!ops->is_array()) throw BadScenario("ops must be a list");
    for (std::size_t i = 0; i < ops->size(); ++i) s.ops.push_back(parseOp((*ops)[i], i));
  }
  return s;
}
