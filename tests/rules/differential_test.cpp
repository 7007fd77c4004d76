// Replays a thousand random scenarios (walls, hits, a revive) and compares a hash of
// everything they produced, records, final grid, draws and log lines, with the hashes
// stored in data/differential_hashes.txt. Any change of behaviour shows up here; a
// change meant to alter behaviour rewrites the file:
//   RULES_DIFF_WRITE=tests/rules/data/differential_hashes.txt build/tests/rules/rules_differential_tests
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "probe_json.h"
#include "random_scenario.h"
#include "rules/xm_grid.h"
#include "ground/logger.h"

namespace {

constexpr std::uint64_t kScenarios = 1000;

class CountingRandom final : public IRandom {
 public:
  explicit CountingRandom(std::uint64_t seed) : _r(seed) {}
  int Range(int lo, int hi) override {
    if (hi > lo) ++used;
    return _r.Range(lo, hi);
  }
  float Range(float lo, float hi) override { return _r.Range(lo, hi); }
  int used = 0;

 private:
  SeededRandom _r;
};

// The run as the rules probe makes it, with the log lines appended.
std::string run(const RandomScenario& sc, std::uint64_t seed) {
  std::vector<std::string> log;
  Logger::SetSink([&](Logger::Level level, std::string_view t) {
    log.push_back((level == Logger::Level::Error ? "E " : "I ") + std::string(t));
  });
  Logger::isOn(sc.logOn);
  CountingRandom random(seed ^ 0xD1B54A32D192ED03ull);
  nlohmann::ordered_json out = runScenario(sc, random);
  out["drawsUsed"] = random.used;
  Logger::isOn(false);
  Logger::SetSink({});
  std::string text = out.dump();
  for (const std::string& line : log) text += "\n" + line;
  return text;
}

// FNV-1a, 64 bits: stable everywhere, enough to tell two outputs apart.
std::string hash(const std::string& text) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ull;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

std::map<std::uint64_t, std::string> readHashes(const std::string& path) {
  std::map<std::uint64_t, std::string> out;
  std::ifstream f(path);
  std::string line;
  while (std::getline(f, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream s(line);
    std::uint64_t seed = 0;
    std::string h;
    if (s >> seed >> h) out[seed] = h;
  }
  return out;
}

TEST(RulesDifferential, RandomScenariosMatchTheStoredOutputs) {
  if (const char* path = std::getenv("RULES_DIFF_WRITE")) {
    std::ofstream f(path);
    f << "# seed, FNV-1a 64 of the scenario's output (see differential_test.cpp)\n";
    for (std::uint64_t seed = 1; seed <= kScenarios; ++seed) f << seed << " " << hash(run(makeRandomScenario(seed), seed)) << "\n";
    GTEST_SKIP() << "wrote " << path;
  }
  const auto stored = readHashes(RULES_DATA_DIR "/differential_hashes.txt");
  ASSERT_EQ(stored.size(), kScenarios);
  int shown = 0;
  for (std::uint64_t seed = 1; seed <= kScenarios; ++seed) {
    const std::string out = run(makeRandomScenario(seed), seed);
    const auto it = stored.find(seed);
    ASSERT_NE(it, stored.end()) << "seed " << seed;
    if (hash(out) == it->second) continue;
    ADD_FAILURE() << "seed " << seed << " differs; output now:\n" << (shown++ < 3 ? out : "(not shown)");
  }
}

// The engine keeps working lists between hits; a grid assigned from one of another shape
// (same cell count) must settle exactly as a fresh copy does.
TEST(RulesDifferential, AssignedGridOfAnotherShapeSettlesLikeAFreshOne) {
  SeededRandom setupDraws(7);
  XMGrid used(9, 6, 0, 2, &setupDraws);
  used.generate(nullptr, 0);
  for (int i = 0; i < 20; ++i) used.OnGet(i % 3, (i * 7) % 54);
  std::vector<int> wide(54);
  SeedStream s(11);
  for (int& c : wide) c = s.below(3);
  XMGrid flat(6, 9, 0, 2);
  flat.generate(wide, 0);
  used = flat;
  XMGrid fresh = flat;
  SeededRandom a(3), b(3);
  used.SetRandom(a);
  fresh.SetRandom(b);
  for (int i = 0; i < 10; ++i) {
    const int index = (i * 13) % 54;
    EXPECT_EQ(toJson(used.OnGet(i % 3, index)).dump(), toJson(fresh.OnGet(i % 3, index)).dump()) << i;
  }
  EXPECT_EQ(used.gridType, fresh.gridType);
}

// The corpus must keep reaching the paths it exists for.
TEST(RulesDifferential, CorpusCoversChainsClearsAndRealBricks) {
  int chains = 0, clears = 0, rbClears = 0, reaches = 0;
  for (std::uint64_t seed = 1; seed <= kScenarios; ++seed) {
    const std::string out = run(makeRandomScenario(seed), seed);
    chains += out.find("},{\"mergeList\"") != std::string::npos;
    clears += out.find("\"markType\":\"CLEAR\"") != std::string::npos;
    rbClears += out.find("\"rbClearList\":[{") != std::string::npos;
    reaches += out.find("\"reach\":true") != std::string::npos;
  }
  std::cout << "chains " << chains << ", clears " << clears << ", real-brick breaks " << rbClears << ", reaches " << reaches << "\n";
  EXPECT_GT(chains, 100);
  EXPECT_GT(clears, 10);
  EXPECT_GT(rbClears, 5);
  EXPECT_GT(reaches, 10);
}

}  // namespace
