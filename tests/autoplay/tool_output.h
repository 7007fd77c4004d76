#pragma once
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

// The tool's JSON lines; a line that is not JSON becomes a null.
inline std::vector<nlohmann::json> JsonLines(const std::string& out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return lines;
}
