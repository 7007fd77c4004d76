// End to end: the real binary under Xvfb plays adverts through the desktop stand-in
// from the gallery (V a rewarded video, I an interstitial). The placeholder covers the
// window while it runs and is gone after; the state dumped at exit tells how each ended.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "e2e_run.h"

namespace {

namespace fs = std::filesystem;

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

struct BinaryRun {
  int status = -1;
  fs::path dir;
  std::string log() const {
    std::ifstream in(dir / "log.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// The gallery in a folder of its own, with `ads` as --ads and `script` as its input;
// screenshots "during.png" at 1.4 s and "after.png" at 4 s.
BinaryRun runGallery(const std::string& name, const std::string& ads, const std::string& script) {
  BinaryRun run;
  run.dir = fs::temp_directory_path() / ("mw_ads_e2e_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(run.dir);
  fs::create_directories(run.dir);
  std::ofstream(run.dir / "script.txt") << script;
  const auto at = [&](const char* file) { return "'" + (run.dir / file).string() + "'"; };
  const std::string cmd = e2e::UnderXvfb("'" + std::string(MERGEWALL_BINARY) +
                                         "' --gallery --window 540x960 --frame-step 0.02 --data-dir " + at("data") +
                                         " --ads '" + ads + "' --script " + at("script.txt") + " --screenshot 1.4:" +
                                         at("during.png") + " --screenshot 4:" + at("after.png") +
                                         " --quit-after 4.3 --dump-state " + at("state.json")) +
                          " >" + at("log.txt") + " 2>&1";
  run.status = e2e::ExitStatus(cmd, run.dir / "data");
  return run;
}

// How bright the picture is around the pause button's face, which the gallery draws
// green and bright; the placeholder's backdrop darkens it.
double pauseButtonBrightness(const fs::path& png) {
  int w = 0, h = 0, n = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px(stbi_load(png.string().c_str(), &w, &h, &n, 3),
                                                                stbi_image_free);
  if (!px) return -1;
  const float ppu = float(w) / 1080.f;
  const int x = int(float(w) / 2 + (-220 - 160) * ppu), y = int(float(h) - 170 * ppu);
  double sum = 0;
  for (int c = 0; c < 3; ++c) sum += px.get()[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + c];
  return sum / 3;
}

struct Case {
  const char* name;
  const char* ads;
  const char* script;
  bool covered;  // the placeholder is up at 1.4 s
  int earned, notEarned, interstitials;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class AdsEndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(AdsEndToEnd, TheStandInCoversTheWindowAndEndsAsAsked) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Case& c = GetParam();
  const BinaryRun run = runGallery(c.name, c.ads, c.script);
  ASSERT_EQ(run.status, 0) << run.log();
  const double during = pauseButtonBrightness(run.dir / "during.png");
  const double after = pauseButtonBrightness(run.dir / "after.png");
  ASSERT_GE(during, 0) << "no screenshot during the advert";
  ASSERT_GE(after, 0) << "no screenshot after the advert";
  EXPECT_GT(after, 60) << "the gallery shows again";
  if (c.covered) {
    EXPECT_LT(during, after / 3) << "the placeholder covers the window";
  } else {
    EXPECT_GT(during, 60) << "nothing was shown";
  }

  std::ifstream in(run.dir / "state.json");
  ASSERT_TRUE(in) << "no state dump";
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  const nlohmann::json& ads = state["adverts"];
  EXPECT_EQ(ads.value("earned", -1), c.earned);
  EXPECT_EQ(ads.value("notEarned", -1), c.notEarned);
  EXPECT_EQ(ads.value("interstitials", -1), c.interstitials);
  EXPECT_EQ(ads.value("showing", true), false);
  // The trails bring a coin now and then; an earned video adds 100.
  EXPECT_EQ(state.value("coin", -1) >= 100, c.earned > 0) << state.value("coin", -1);
}

// Times (fixed frame steps, so a loaded machine plays the same frames): the load
// takes 0.2 s, the advert is asked for at 0.5 s. A video earns at 2 s
// and closes at 3 s (a late reward comes after the close: within 200 ms it counts); a
// skip closes at 1 s; an interstitial closes at 1.2 s.
const Case kCases[] = {
    {"earn", "reward=earn,load=0.2", "0.5 key V\n", true, 1, 0, 0},
    {"skip", "reward=skip,load=0.2", "0.5 key V\n", true, 0, 1, 0},
    {"escape", "reward=earn,load=0.2", "0.5 key V\n1.6 key Escape\n", true, 0, 1, 0},
    {"fail_show", "reward=fail-show,load=0.2", "0.5 key V\n", false, 0, 1, 0},
    {"not_loaded", "reward=fail-load:5,load=0.2", "0.5 key V\n", false, 0, 1, 0},
    {"late_in_grace", "reward=late:100,load=0.2", "0.5 key V\n", true, 1, 0, 0},
    {"late_after_grace", "reward=late:600,load=0.2", "0.5 key V\n", true, 0, 1, 0},
    {"interstitial", "load=0.2", "0.5 key I\n", true, 0, 0, 1},
    {"second_refused", "reward=earn,load=0.2", "0.5 key V\n0.8 key V\n", true, 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsEndToEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(AdsEndToEndOptions, ABadAdsValueExitsWithTwoAndSaysWhy) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const BinaryRun run = runGallery("bad", "reward=watch", "");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.log().find("reward wants"), std::string::npos) << run.log();
}

}  // namespace
