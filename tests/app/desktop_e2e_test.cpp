// End to end: what a desktop player does to the window, run on the real binary under Xvfb.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <signal.h>

#include <chrono>
#include <thread>

#include "after_splash.h"
#include "e2e_support.h"
#include "platform/build_config.h"
#include "save/player_data.h"
#include "save/record_file.h"

namespace {

const std::string kBinary = std::string("'") + MERGEWALL_BINARY + "'";

std::filesystem::path writeScript(const std::filesystem::path& dir, const std::string& text) {
  const auto file = dir / "script.txt";
  std::ofstream(file) << text;
  return file;
}

// Waits until `done` holds, at most `seconds` (a bound against a hang, never a time the
// test relies on); whether it holds.
template <class Done>
bool waitFor(Done done, int seconds = 120) {
  for (int i = 0; i < seconds * 20 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return done();
}

// The game with `args` started in the background under Xvfb: its pid in dir/NAME.pid,
// its output in dir/NAME.log, its exit code in dir/NAME.rc once it ended.
struct Background {
  std::filesystem::path dir;
  std::string name;
  std::filesystem::path file(const char* ext) const { return dir / (name + ext); }
  bool ended() const { return std::filesystem::exists(file(".rc")); }
  std::string log() const { return e2e::ReadFile(file(".log")); }
  // Ends the run as a closed window does, and waits for its end.
  bool stop() const {
    const int pid = std::atoi(e2e::ReadFile(file(".pid")).c_str());
    if (pid > 0) ::kill(pid, SIGTERM);
    return waitFor([this] { return ended(); });
  }
};

Background startInBackground(const std::filesystem::path& dir, const std::string& name, const std::string& args) {
  const Background run{dir, name};
  const auto runner = run.file(".sh");
  std::ofstream(runner) << "#!/bin/sh\necho $$ >'" << run.file(".pid").string() << "'\nexec timeout 300 " << kBinary
                        << " " << args << "\n";
  std::filesystem::permissions(runner, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
  std::system(("(" + e2e::UnderXvfb("'" + runner.string() + "'") + " >'" + run.file(".log").string() +
               "' 2>&1; echo $? >'" + run.file(".rc").string() + "') &")
                  .c_str());
  return run;
}

}  // namespace

// Fullscreen on a 4:5 screen: a portrait view in the middle, bars at the sides.
TEST(DesktopEndToEnd, FullscreenKeysGiveAPillarboxedWholeScreen) {
  if (!e2e::HaveXvfb() || !e2e::HaveWindowManager()) GTEST_SKIP() << "needs xvfb-run and openbox (scripts/setup)";
  for (const std::string key : {"F11", "Alt+Return"}) {
    const auto dir = e2e::FreshDir("fullscreen_" + std::string(key == "F11" ? "f11" : "altenter"));
    const auto script = writeScript(dir, "0.5 key " + key + "\n");
    const auto png = dir / "shot.png";
    const e2e::Run run = e2e::RunCommand(
        e2e::UnderXvfb(kBinary + " --gallery --window 540x960 --data-dir '" + dir.string() + "' --script '" +
                           script.string() + "' --screenshot 1.5:'" + png.string() + "' --quit-after 2",
                       "", true),
        dir / "log.txt", dir);
    ASSERT_EQ(run.exitCode, 0) << key << "\n" << run.log;
    const e2e::Shot shot = e2e::LoadShot(png);
    ASSERT_TRUE(shot.px) << key;
    EXPECT_EQ(shot.w, 1280) << key;
    EXPECT_EQ(shot.h, 1024) << key;
    // The view is 768 wide from x = 256.
    for (glm::vec2 bar : {glm::vec2(100, 500), glm::vec2(1180, 500), glm::vec2(254, 10), glm::vec2(1026, 1000)}) {
      const glm::ivec3 c = shot.at(bar);
      EXPECT_LT(std::max({c.r, c.g, c.b}), 30) << key << " bar at " << bar.x << "," << bar.y;
    }
    const glm::ivec3 inside = shot.at(glm::vec2(258, 500));
    EXPECT_GT(inside.b, 40) << key << ": the backdrop starts at x = 256";
    // Remembered: fullscreen, with the windowed size to come back to.
    const std::string settings = e2e::ReadFile(dir / "desktop.json");
    EXPECT_NE(settings.find("\"fullscreen\": true"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"width\": 540"), std::string::npos) << settings;
  }
}

// Ctrl+Q ends the run at once: the screenshot asked for later is never taken. Fixed
// frame steps: on the clock, a start slower than 5 s would bring the key and the
// screenshot due in one frame.
TEST(DesktopEndToEnd, CtrlQQuits) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("ctrl_q");
  const auto script = writeScript(dir, "0.3 key Q\n0.5 key Ctrl+Q\n");
  const e2e::Run run = e2e::RunCommand(
      e2e::UnderXvfb(kBinary + " --gallery --frame-step 0.0166667 --data-dir '" + dir.string() + "' --script '" +
                     script.string() + "' --screenshot 5:'" + (dir / "late.png").string() + "' --quit-after 8"),
      dir / "log.txt", dir);
  EXPECT_EQ(run.exitCode, 1) << run.log;
  EXPECT_NE(run.log.find("screenshot at 5 s not taken: the run ended first"), std::string::npos) << run.log;
}

namespace {

// One gallery run on `dir` as its data folder; returns the run and loads the screenshot
// taken at 0.8 s into `shot` when asked for.
e2e::Run runOn(const std::filesystem::path& dir, const std::string& name, const std::string& extra,
               e2e::Shot* shot = nullptr) {
  const auto png = dir / (name + ".png");
  std::filesystem::remove(png);
  const std::string grab = shot ? " --screenshot 0.8:'" + png.string() + "'" : "";
  e2e::Run run = e2e::RunCommand(
      e2e::UnderXvfb(kBinary + " --gallery --data-dir '" + dir.string() + "'" + grab + " --quit-after 1 " + extra),
      dir / (name + ".log"), dir);
  if (shot) *shot = e2e::LoadShot(png);
  return run;
}

}  // namespace

// M mutes, and the next start is muted too; M there unmutes.
TEST(DesktopEndToEnd, MuteSurvivesARestart) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("mute");
  const auto pressM = writeScript(dir, "0.3 key M\n");
  const auto file = dir / "desktop.json";
  ASSERT_EQ(runOn(dir, "first", "--script '" + pressM.string() + "'").exitCode, 0);
  EXPECT_NE(e2e::ReadFile(file).find("\"muted\": true"), std::string::npos) << e2e::ReadFile(file);
  const e2e::Run second = runOn(dir, "second", "");
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_NE(second.log.find("sound muted, as chosen before"), std::string::npos) << second.log;
  EXPECT_NE(e2e::ReadFile(file).find("\"muted\": true"), std::string::npos) << e2e::ReadFile(file);
  ASSERT_EQ(runOn(dir, "third", "--script '" + pressM.string() + "'").exitCode, 0);
  EXPECT_NE(e2e::ReadFile(file).find("\"muted\": false"), std::string::npos) << e2e::ReadFile(file);
}

// The settings' sound button turns the sound off and the choice is written at once,
// while the game goes on; the next start is muted, and says so in its state.
TEST(DesktopEndToEnd, TheSettingsSoundButtonIsRememberedAtOnceAndTheNextStartIsMuted) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("sound_button");
  std::filesystem::create_directories(dir / "pdf");
  PlayerData data;
  data.guided = true;
  ASSERT_TRUE(SaveRecord(dir / "pdf" / "pd.dat", ToJson(data), "test"));
  const auto script = writeScript(dir, Shifted("1.0 click GameUI/top/setting\n"
                                               "1.6 click GameUI/SettingLayer/sound\n"
                                               "2.2 click GameUI/SettingLayer/resume\n"));
  const Background run = startInBackground(dir, "run",
                                           "--frame-step 0.0166667 --data-dir '" + dir.string() + "' --script '" +
                                               script.string() + "' --quit-after 900");
  auto saved = [&] { return e2e::ReadFile(dir / "desktop.json").find("\"muted\": true") != std::string::npos; };
  EXPECT_TRUE(waitFor([&] { return saved() || run.ended(); }) && saved()) << run.log();
  EXPECT_FALSE(run.ended()) << "written while the game goes on: " << run.log();
  EXPECT_TRUE(run.stop());

  const auto state = dir / "state.json";
  const e2e::Run second = e2e::RunCommand(
      e2e::UnderXvfb(kBinary + " --frame-step 0.0166667 --data-dir '" + dir.string() + "' --quit-after 3 --dump-state '" +
                     state.string() + "'"),
      dir / "second.log", dir);
  ASSERT_EQ(second.exitCode, 0) << second.log;
  const nlohmann::json dump = nlohmann::json::parse(e2e::ReadFile(state), nullptr, false);
  EXPECT_EQ(dump.value("soundOn", true), false) << dump.dump();
}

// The window opens as big as last time unless --window says otherwise, and never
// bigger than the display (1280 x 1024 here), whether asked or remembered.
TEST(DesktopEndToEnd, TheWindowSizeIsRememberedOverriddenAndClampedToTheDisplay) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("window_size");
  struct Step {
    const char* what;
    std::string extra;
    int w, h;
  };
  const Step steps[] = {
      {"asked", "--window 600x800", 600, 800},
      {"remembered", "", 600, 800},
      {"asked again", "--window 500x700", 500, 700},
      {"too big to open", "--window 8192x8192", 1280, 1024},
  };
  for (const Step& s : steps) {
    e2e::Shot shot;
    const e2e::Run run = runOn(dir, "run", s.extra, &shot);
    ASSERT_EQ(run.exitCode, 0) << s.what << "\n" << run.log;
    ASSERT_TRUE(shot.px) << s.what;
    EXPECT_EQ(shot.w, s.w) << s.what;
    EXPECT_EQ(shot.h, s.h) << s.what;
  }
  std::ofstream(dir / "desktop.json") << R"({"width": 5000, "height": 3000, "x": 9000, "y": 9000})";
  e2e::Shot shot;
  const e2e::Run run = runOn(dir, "remembered_huge", "", &shot);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  ASSERT_TRUE(shot.px);
  EXPECT_EQ(shot.w, 1280);
  EXPECT_EQ(shot.h, 1024);
  EXPECT_NE(run.log.find("does not fit the display"), std::string::npos) << run.log;
}

// A second game on the same data folder explains and stops before it opens a window;
// the first runs on undisturbed.
TEST(DesktopEndToEnd, ASecondInstanceOnTheSameDataFolderStops) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("second_instance");
  // The first holds the folder until it is stopped; the second starts once the first
  // has taken the lock (it names its resources just after).
  const Background first = startInBackground(dir, "first", "--gallery --data-dir '" + dir.string() + "' --quit-after 200");
  ASSERT_TRUE(waitFor([&] { return first.ended() || first.log().find("resources from") != std::string::npos; }));
  ASSERT_FALSE(first.ended()) << first.log();
  const e2e::Run second = e2e::RunCommand(
      std::string(MERGEWALL_CHILD_ENV) + " SDL_AUDIODRIVER=dummy timeout 60 " + kBinary + " --gallery --data-dir '" + dir.string() + "' --quit-after 1",
      dir / "second.log");
  EXPECT_EQ(second.exitCode, 1) << second.log;
  EXPECT_NE(second.log.find("already running on the data folder"), std::string::npos) << second.log;
  EXPECT_FALSE(first.ended()) << "the first ended before the second was tried";
  ASSERT_TRUE(first.stop());
  EXPECT_EQ(e2e::ReadFile(first.file(".rc")), "0\n") << first.log();
}

namespace {

// The gallery run with `script` in fixed frame steps (each script line in a frame of its
// own however loaded the machine), its state dumped at exit.
nlohmann::json stateAfter(const std::string& name, const std::string& script) {
  const auto dir = e2e::FreshDir(name);
  const auto file = writeScript(dir, script);
  const e2e::Run run =
      runOn(dir, name, "--frame-step 0.0166667 --script '" + file.string() + "' --dump-state '" +
                           (dir / "state.json").string() + "'");
  EXPECT_EQ(run.exitCode, 0) << name << "\n" << run.log;
  return nlohmann::json::parse(e2e::ReadFile(dir / "state.json"), nullptr, false);
}

}  // namespace

// Space and P pause; Escape is back, out of the pause; keys with Ctrl are another
// program's and do nothing.
TEST(DesktopEndToEnd, PauseAndBackKeys) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  struct Case {
    const char* name;
    const char* script;
    double timeScale;
  };
  const Case cases[] = {
      {"space", "0.3 key Space\n", 0},
      {"p", "0.3 key P\n", 0},
      {"p_twice", "0.3 key P\n0.5 key P\n", 1},
      {"space_escape", "0.3 key Space\n0.5 key Escape\n", 1},
      {"escape_alone", "0.3 key Escape\n", 1},
      {"ctrl_p", "0.3 key Ctrl+P\n", 1},
  };
  for (const Case& c : cases) {
    const nlohmann::json state = stateAfter(std::string("keys_") + c.name, c.script);
    ASSERT_TRUE(state.is_object()) << c.name;
    EXPECT_EQ(state["timeScale"], c.timeScale) << c.name;
  }
}

// Pressed on the pause button, then the window loses the focus: the release that follows
// is no click, so nothing is paused; the same press and release without the focus loss
// pauses (the control).
TEST(DesktopEndToEnd, AFocusLossDuringADragDoesNotFire) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  // The pause button's face in the 540 x 960 window (see the gallery's layout).
  const std::string at = " 130 875\n";
  const nlohmann::json control = stateAfter("drag_control", "0.4 down" + at + "0.6 up" + at);
  const nlohmann::json lost = stateAfter("drag_unfocus", "0.4 down" + at + "0.5 unfocus\n0.6 up" + at);
  ASSERT_TRUE(control.is_object() && lost.is_object());
  EXPECT_EQ(control["timeScale"], 0.0) << "the control click missed the button";
  EXPECT_EQ(lost["timeScale"], 1.0) << "the cancelled press fired";
}

// Going to the background saves the desktop settings as the game saves its record, so a
// run that is killed later keeps them: the file is there while the run still goes on.
TEST(DesktopEndToEnd, TheSettingsAreSavedWhenTheWindowGoesToTheBackground) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dir = e2e::FreshDir("background_save");
  const auto script = writeScript(dir, "0.3 key M\n0.5 unfocus\n");
  const Background run = startInBackground(
      dir, "run", "--gallery --data-dir '" + dir.string() + "' --script '" + script.string() + "' --quit-after 60");
  auto saved = [&] { return e2e::ReadFile(dir / "desktop.json").find("\"muted\": true") != std::string::npos; };
  EXPECT_TRUE(waitFor([&] { return saved() || run.ended(); }) && saved()) << run.log();
  EXPECT_EQ(run.log().find("frames after warm-up"), std::string::npos) << "the loop had already ended";
  // The run ends as a closed window does; its end is awaited, bounded.
  EXPECT_TRUE(run.stop());
}

// Escape is back for the developer panel too: with the panel up it closes it just as
// F1 does (its pause given back), frame for frame (fixed steps, one seed).
TEST(DesktopEndToEnd, EscapeClosesTheDeveloperPanel) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!build_config::debugFeatures) GTEST_SKIP() << "a build without debug features has no panel";
  const auto dir = e2e::FreshDir("panel_escape");
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {{"opened", "0.3 key F1\n"},
                        {"closed_by_f1", "0.3 key F1\n0.5 key F1\n"},
                        {"closed_by_escape", "0.3 key F1\n0.5 key Escape\n"},
                        {"space_under_panel", "0.3 key F1\n0.4 key Space\n0.5 key F1\n"}};
  std::string shots[4];
  for (int i = 0; i < 4; ++i) {
    const auto script = dir / (std::string(cases[i].name) + ".txt");
    std::ofstream(script) << cases[i].script;
    const auto png = dir / (std::string(cases[i].name) + ".png");
    const e2e::Run run = e2e::RunCommand(
        e2e::UnderXvfb(kBinary + " --gallery --window 540x960 --data-dir '" + dir.string() + "' --seed 7" +
                       " --frame-step 0.0166667 --script '" + script.string() + "' --screenshot 0.8:'" + png.string() +
                       "' --quit-after 0.9"),
        dir / "log.txt", dir);
    ASSERT_EQ(run.exitCode, 0) << cases[i].name << "\n" << run.log;
    shots[i] = e2e::ReadFile(png);
    ASSERT_FALSE(shots[i].empty()) << cases[i].name;
  }
  EXPECT_FALSE(shots[0] == shots[1]) << "F1 showed no panel, or did not close it";
  EXPECT_TRUE(shots[2] == shots[1]) << "Escape did not close the panel as F1 does";
  EXPECT_TRUE(shots[3] == shots[1]) << "Space reached the screen under the panel";
}

// Under a window manager that frames the window, the remembered position is the frame's,
// so a window opened and closed again and again stays where it was.
TEST(DesktopEndToEnd, TheRememberedPositionDoesNotCreep) {
  if (!e2e::HaveXvfb() || !e2e::HaveWindowManager()) GTEST_SKIP() << "needs xvfb-run and openbox (scripts/setup)";
  const auto dir = e2e::FreshDir("position");
  const std::string start = R"({"width": 500, "height": 700, "x": 100, "y": 80})";
  std::ofstream(dir / "desktop.json") << start;
  for (int run = 0; run < 2; ++run) {
    const e2e::Run r = e2e::RunCommand(
        e2e::UnderXvfb(kBinary + " --gallery --data-dir '" + dir.string() + "' --quit-after 0.6", "", true),
        dir / "log.txt", dir);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const nlohmann::json saved = nlohmann::json::parse(e2e::ReadFile(dir / "desktop.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << run;
    EXPECT_EQ(saved["x"], 100) << run;
    EXPECT_EQ(saved["y"], 80) << run;
    EXPECT_EQ(saved["width"], 500) << run;
  }
}

// On the game: Escape, P or turning to another program opens the settings (one pause),
// Escape closes them again and the pause count is back to 0.
TEST(DesktopEndToEnd, EscapeOpensAndClosesTheSettingsOnTheGame) {
  if (!e2e::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  struct Case {
    const char* name;
    const char* script;
    bool open;
  };
  const Case cases[] = {
      {"escape", "2.5 key Escape\n", true},
      {"p", "2.5 key P\n", true},
      {"escape_escape", "2.5 key Escape\n3.2 key Escape\n", false},
      {"space_escape", "2.5 key Space\n3.2 key Escape\n", false},
      {"unfocus", "2.5 unfocus\n", true},
  };
  for (const Case& c : cases) {
    const auto dir = e2e::FreshDir(std::string("game_keys_") + c.name);
    const auto script = writeScript(dir, c.script);
    const auto dump = dir / "state.json";
    const e2e::Run run = e2e::RunCommand(
        e2e::UnderXvfb(kBinary + " --data-dir '" + dir.string() + "' --seed 7 --frame-step 0.0166667 --script '" +
                       script.string() + "' --dump-state '" + dump.string() + "' --quit-after 4"),
        dir / "log.txt", dir);
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.log;
    const nlohmann::json state = nlohmann::json::parse(e2e::ReadFile(dump), nullptr, false);
    ASSERT_TRUE(state.is_object()) << c.name;
    EXPECT_EQ(state["screen"], "Game") << c.name;
    const bool open = state["openDialogs"].dump().find("SettingLayer") != std::string::npos;
    EXPECT_EQ(open, c.open) << c.name << ": " << state["openDialogs"].dump();
    EXPECT_EQ(state["pauseCnt"], c.open ? 1 : 0) << c.name;
  }
}
