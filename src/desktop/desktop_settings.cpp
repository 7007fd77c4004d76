#include "desktop/desktop_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "ground/logger.h"
#include "save/file_io.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// A window side or coordinate worth keeping; anything else is a damaged file.
constexpr int kLargest = 1 << 15;

std::optional<int> readInt(const json& obj, const char* key, int lo, int hi) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_number_integer()) return std::nullopt;
  const auto v = it->get<long long>();
  if (v < lo || v > hi) return std::nullopt;
  return int(v);
}

bool readBool(const json& obj, const char* key, bool fallback) {
  const auto it = obj.find(key);
  return it != obj.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

}  // namespace

fs::path DesktopSettingsFile(const std::string& dataDir) {
  const fs::path name = "desktop.json";
  if (!dataDir.empty()) return fs::path(dataDir) / name;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / "mergewall" / name;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config" / "mergewall" / name;
  return fs::path(".mergewall") / name;
}

DesktopSettings ParseDesktopSettings(std::string_view text, std::string& problem) {
  DesktopSettings s;
  problem.clear();
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = "not a JSON object";
    return s;
  }
  const auto w = readInt(doc, "width", 1, kLargest), h = readInt(doc, "height", 1, kLargest);
  if (w && h) s.windowSize = DesktopSettings::Size{*w, *h};
  else if (doc.contains("width") || doc.contains("height")) problem = "bad window size";
  const auto x = readInt(doc, "x", -kLargest, kLargest), y = readInt(doc, "y", -kLargest, kLargest);
  if (x && y) s.windowPos = DesktopSettings::Point{*x, *y};
  else if (doc.contains("x") || doc.contains("y")) problem = "bad window position";
  s.fullscreen = readBool(doc, "fullscreen", false);
  s.muted = readBool(doc, "muted", false);
  return s;
}

std::string FormatDesktopSettings(const DesktopSettings& s) {
  json doc = json::object();
  if (s.windowSize) {
    doc["width"] = s.windowSize->w;
    doc["height"] = s.windowSize->h;
  }
  if (s.windowPos) {
    doc["x"] = s.windowPos->x;
    doc["y"] = s.windowPos->y;
  }
  doc["fullscreen"] = s.fullscreen;
  doc["muted"] = s.muted;
  return doc.dump(2) + "\n";
}

DesktopSettings LoadDesktopSettings(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return {};
  std::string error;
  const auto bytes = ReadFileBytes(file, error);
  if (!bytes) {
    Logger::LogErrorFormat("desktop settings: {0}; using the defaults", error);
    return {};
  }
  std::string problem;
  DesktopSettings s = ParseDesktopSettings(*bytes, problem);
  if (!problem.empty()) Logger::LogErrorFormat("desktop settings {0}: {1}; using the defaults there", file.string(), problem);
  return s;
}

bool SaveDesktopSettings(const fs::path& file, const DesktopSettings& s, Storage& storage) {
  std::string error;
  if (storage.Write(file, FormatDesktopSettings(s), error, {})) return true;
  Logger::LogErrorFormat("desktop settings not saved: {0}", error);
  return false;
}
