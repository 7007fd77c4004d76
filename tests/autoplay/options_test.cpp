#include <gtest/gtest.h>

#include "options.h"

namespace {

TEST(AutoplayOptions, ACommandLineIsReadOrRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const std::vector<Case> cases{
      {{"--shots", "10"}, true},
      {{"--shots", "10", "--seed", "4294967295", "--policy", "chaos", "--input", "touch", "--frame-step", "1/120", "--quiet"}, true},
      {{"--shots", "0", "--frame-step", "0.05", "--stats", "--data-dir", "/tmp/x"}, true},
      {{}, false},
      {{"--shots"}, false},
      {{"--shots", "-1"}, false},
      {{"--shots", "12x"}, false},
      {{"--shots", "5", "--seed", "4294967296"}, false},
      {{"--shots", "5", "--policy", "smart"}, false},
      {{"--shots", "5", "--input", "mouse"}, false},
      {{"--shots", "5", "--frame-step", "0"}, false},
      {{"--shots", "5", "--frame-step", "1/0"}, false},
      {{"--shots", "5", "--frame-step", "nan"}, false},
      {{"--shots", "5", "--frame-step", "0.5"}, false},
      {{"--shots", "5", "--data-dir", ""}, false},
      {{"--shots", "5", "--fast"}, false},
      {{"--shots", "5", "--fault-at", "0"}, false},
      {{"--shots", "5", "--fault-at", "3", "--trace", "/tmp/t"}, true},
      {{"--shots", "5", "--kill-at-frame", "900"}, true},
      {{"--shots", "5", "--kill-at-frame", "0"}, false},
  };
  for (const Case& k : cases) {
    std::string line;
    for (const auto& a : k.args) line += a + " ";
    SCOPED_TRACE(line);
    const ParsedAutoplay p = ParseAutoplayOptions(k.args);
    EXPECT_EQ(p.ok(), k.ok) << p.error;
    if (!k.ok) {
      EXPECT_FALSE(p.error.empty());
    }
  }
  const ParsedAutoplay p = ParseAutoplayOptions({"--shots", "7", "--frame-step", "1/30", "--policy", "greedy", "--input", "touch"});
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.options.shots, 7);
  EXPECT_FLOAT_EQ(p.options.frameStep, 1.0f / 30);
  EXPECT_EQ(p.options.policy, Policy::Greedy);
  EXPECT_EQ(p.options.input, InputMode::Touch);
}

}  // namespace
