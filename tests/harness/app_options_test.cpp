#include "harness/app_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

TEST(AppOptions, DefaultsWithoutArguments) {
  const ParsedOptions p = ParseOptions({});
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.options.windowWidth, 540);
  EXPECT_EQ(p.options.windowHeight, 960);
  EXPECT_FALSE(p.options.gallery);
  EXPECT_FALSE(p.options.log);
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_FALSE(p.options.quitAfter.has_value());
}

TEST(AppOptions, EveryOptionIsRead) {
  const ParsedOptions p = ParseOptions({"--data-dir", "/tmp/d", "--res-dir", "/tmp/r", "--seed", "42", "--window",
                                        "720x1280", "--script", "in.txt", "--screenshot", "1.5:a.png",
                                        "--screenshot", "3:b.png", "--quit-after", "4", "--gallery",
                                        "--url-log", "urls.txt", "--frame-step", "0.02", "--dump-state",
                                        "state.json", "--log"});
  ASSERT_TRUE(p.ok()) << p.error;
  const AppOptions& o = p.options;
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.resDir, "/tmp/r");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.windowWidth, 720);
  EXPECT_EQ(o.windowHeight, 1280);
  EXPECT_EQ(o.scriptFile, "in.txt");
  ASSERT_EQ(o.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(o.screenshots[0].time, 1.5);
  EXPECT_EQ(o.screenshots[1].file, "b.png");
  EXPECT_EQ(o.quitAfter, 4.0);
  EXPECT_TRUE(o.gallery);
  EXPECT_EQ(o.urlLogFile, "urls.txt");
  EXPECT_EQ(o.frameStep, 0.02);
  EXPECT_EQ(o.dumpStateFile, "state.json");
  EXPECT_TRUE(o.log);
}

TEST(AppOptions, BadValuesAreRejectedWithTheOptionNamed) {
  const std::vector<std::vector<std::string>> bad = {
      {"--seed"},          {"--seed", "-3"},           {"--seed", "x"},          {"--window", "540"},
      {"--window", "0x0"}, {"--window", "99999x100"},  {"--screenshot", "a.png"}, {"--screenshot", "-1:a.png"},
      {"--screenshot", "2:"}, {"--quit-after", "nan"}, {"--bogus"}, {"--url-log"},
      {"--frame-step", "0"}, {"--frame-step", "-0.1"}, {"--frame-step", "1.5"}, {"--frame-step", "inf"},
      {"--dump-state"},
  };
  for (const auto& args : bad) {
    const ParsedOptions p = ParseOptions(args);
    EXPECT_FALSE(p.ok()) << args[0];
    EXPECT_NE(p.error.find(args[0]), std::string::npos) << p.error;
  }
}

TEST(AppOptions, HelpListsEveryOption) {
  const std::string usage = UsageText();
  for (const char* o : {"--help", "--version", "--data-dir", "--seed", "--window", "--script", "--screenshot",
                        "--quit-after", "--gallery", "--url-log", "--frame-step", "--dump-state", "--log", "click",
                        "--ads"})
    EXPECT_NE(usage.find(o), std::string::npos) << o;
  // Every verb a script line may hold.
  for (const char* verb : {"T down X Y", "T move X Y", "T up X Y", "T key NAME", "T click PATH", "T unfocus", "T quit"})
    EXPECT_NE(usage.find(verb), std::string::npos) << verb;
}

// The refusal says what would have been accepted.
TEST(AppOptions, RefusalsNameTheLimitOrTheFormat) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--seed", "4294967296"}, "from 0 to 4294967295"},
      {{"--seed", "99999999999999999999"}, "from 0 to 4294967295"},
      {{"--screenshot", "1:shot.jpg"}, "PNG only"},
      {{"--screenshot", "1:shot"}, "PNG only"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args);
    EXPECT_FALSE(p.ok()) << c.args[1];
    EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
  }
  EXPECT_TRUE(ParseOptions({"--seed", "4294967295", "--screenshot", "1:Shot.PNG"}).ok());
}

TEST(AppOptions, AdsOutcomesAreReadStrictly) {
  EXPECT_FALSE(ParseOptions({}).options.ads.has_value());
  using R = DesktopAdsScript::Reward;
  using I = DesktopAdsScript::Inters;
  struct Good {
    const char* text;
    R reward;
    int failLoads;
    I inters;
    double load;
  };
  const std::vector<Good> good = {
      {"reward=earn", R::Earn, 0, I::Show, 0.5},
      {"reward=skip,inters=fail-show", R::Skip, 0, I::FailShow, 0.5},
      {"reward=fail-show,load=0", R::FailShow, 0, I::Show, 0},
      {"reward=fail-load:3,inters=show,load=2.5", R::Earn, 3, I::Show, 2.5},
      {"reward=fail-load", R::Earn, 1, I::Show, 0.5},
  };
  for (const Good& g : good) {
    const ParsedOptions p = ParseOptions({"--ads", g.text});
    ASSERT_TRUE(p.ok()) << g.text << ": " << p.error;
    ASSERT_TRUE(p.options.ads.has_value()) << g.text;
    const DesktopAdsScript& s = *p.options.ads;
    EXPECT_EQ(s.reward, g.reward) << g.text;
    EXPECT_EQ(s.rewardFailLoads, g.failLoads) << g.text;
    EXPECT_EQ(s.inters, g.inters) << g.text;
    EXPECT_DOUBLE_EQ(s.loadSeconds, g.load) << g.text;
  }
  // Each names what is wrong, so a mistyped test run stops instead of playing something else.
  const std::vector<std::pair<const char*, const char*>> bad = {
      {"", "wants"},
      {"reward", "KEY=VALUE"},
      {"reward=watch", "reward wants"},
      {"reward=fail-load:0", "reward wants"},
      {"reward=fail-load:x", "reward wants"},
      {"inters=skip", "inters wants"},
      {"load=-1", "load wants"},
      {"load=soon", "load wants"},
      {"reward=earn,", "KEY=VALUE"},
      {"reward=earn,reward=skip", "twice"},
      {"banner=show", "unknown key"},
  };
  for (const auto& [text, why] : bad) {
    const ParsedOptions p = ParseOptions({"--ads", text});
    EXPECT_FALSE(p.ok()) << text;
    EXPECT_NE(p.error.find("--ads"), std::string::npos) << p.error;
    EXPECT_NE(p.error.find(why), std::string::npos) << text << ": " << p.error;
  }
  EXPECT_FALSE(ParseOptions({"--ads"}).ok());
  const ParsedOptions late = ParseOptions({"--ads", "reward=late:150"});
  ASSERT_TRUE(late.ok()) << late.error;
  EXPECT_EQ(late.options.ads->reward, R::Late);
  EXPECT_EQ(late.options.ads->lateRewardMs, 150);
  for (const char* text : {"reward=late:x", "reward=late:-1", "reward=late:20000", "reward=late"})
    EXPECT_NE(ParseOptions({"--ads", text}).error.find("reward wants"), std::string::npos) << text;
}

// The files a run is asked to write are looked at before it starts: the problem names the
// option and the first file that is neither new nor a regular file.
TEST(AppOptions, OutputFilesMustBeNewOrRegular) {
  const auto dir = std::filesystem::temp_directory_path() / ("mw_outputs_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "folder.png");
  std::ofstream(dir / "old.json") << "{}";
  std::filesystem::create_symlink("old.json", dir / "link.json");
  const std::string fresh = (dir / "new.json").string(), old = (dir / "old.json").string();
  const std::string link = (dir / "link.json").string(), folder = (dir / "folder.png").string();
  struct Case {
    std::vector<std::string> args;
    std::string says;  // empty: no problem
  };
  const Case cases[] = {
      {{"--dump-state", fresh, "--url-log", old, "--screenshot", "1:" + fresh + ".png"}, ""},
      {{"--dump-state", "/dev/full"}, "--dump-state: /dev/full is a device"},
      {{"--dump-state", fresh, "--url-log", link}, "--url-log: " + link + " is a symbolic link"},
      {{"--screenshot", "1:" + fresh + ".png", "--screenshot", "2:" + folder}, "--screenshot: " + folder + " is a folder"},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = ParseOptions(c.args);
    ASSERT_TRUE(p.ok()) << p.error;
    const std::string problem = OutputFilesProblem(p.options);
    if (c.says.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_EQ(problem.rfind(c.says, 0), 0u) << problem;
    }
  }
  EXPECT_EQ(std::filesystem::read_symlink(link), "old.json");
  std::filesystem::remove_all(dir);
}
