/*
 * Keeps one camera record in memory and carries it to and from a JSON file. Construction fills in
 * the defaults and then loads the file over them; afterwards changes stay in memory until SaveGame
 * or Reset writes them out. Floats are rounded to short decimals on the way out.
 */
#include "panel/test_data.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "ground/logger.h"
#include "save/data_path.h"
#include "save/field_reader.h"

namespace {

struct Paths {
  std::filesystem::path dir, file;
};

const Paths& paths() {
  static const Paths p = [] {
    const auto dir = PersistentDataPath() / "debug";
    return Paths{dir, dir / "ca.dat"};
  }();
  return p;
}

// 2.2537f as 2.2537 in the file, not 2.253700017929077: the shortest decimal text that
// reads back as the same float.
double shortest(float v) {
  char text[32];
#ifdef __EMSCRIPTEN__
  // The browser's C++ library has no to_chars for floats: the fewest digits that read back.
  for (int digits = 1; digits <= 9; ++digits) {
    // Nine significant digits identify any finite float, so the loop finds a match by then;
    // 7.4386f already stops at five.
    std::snprintf(text, sizeof text, "%.*g", digits, double(v));
    if (std::strtof(text, nullptr) == v) break;
  }
#else
  // to_chars writes no terminator, so one byte is held back for the one strtod needs.
  const auto end = std::to_chars(text, text + sizeof text - 1, v).ptr;
  *end = '\0';
#endif
  return std::strtod(text, nullptr);
}

}  // namespace

Json ToJson(const TD& data) {
  Json j;
  j["camY"] = shortest(data.camY);
  j["camZ"] = shortest(data.camZ);
  j["camRX"] = shortest(data.camRX);
  j["wallsZ"] = shortest(data.wallsZ);
  j["fine"] = data.fine;
  return j;
}

bool ReadTD(const Json& json, TD& data, std::string& why) {
  return ReadFields(json, data, why, [](FieldReader& in, TD& next) {
    in.Float("camY", next.camY)
        .Float("camZ", next.camZ)
        .Float("camRX", next.camRX)
        .Float("wallsZ", next.wallsZ)
        .Bool("fine", next.fine);
  });
}

const std::filesystem::path& TestData::pdDir() { return paths().dir; }
const std::filesystem::path& TestData::pdFile() { return paths().file; }

TestData::TestData(Key) {
  Logger::LogFormat("TestData pdFile: {0}", pdFile().string());
  // Defaults must come before the load: ReadTD overwrites just the keys it finds, so an absent key
  // keeps its default.
  initValues();
  LoadGame();
}

void TestData::LoadGame() {
  LoadRecord(pdFile(), "TestData", [this](const Json& json, std::string& why) { return ReadTD(json, data, why); });
}

bool TestData::SaveGame() { return SaveRecord(pdFile(), ToJson(data), "TestData"); }

void TestData::Reset() {
  initValues();
  SaveGame();
}
