// End to end: the real binary under Xvfb draws the gallery; the screenshot must show
// the first block's body colour, its label, and the UI badge drawn over it.
#include <gtest/gtest.h>

#include "scratch_dir.h"
#include <stb_image.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "e2e_support.h"
#include "game/gallery_layout.h"
#include "play/game_layout.h"
#include "engine/camera.h"
#include "engine/node.h"

namespace {

using e2e::Shot;
bool haveXvfb() { return e2e::HaveXvfb(); }

struct RunResult {
  int status = -1;  // the exit code, or -1 when the binary did not exit normally
  std::filesystem::path dir;
  std::string log() const {
    std::ifstream in(dir / "log.txt");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

// Runs the gallery under Xvfb in its own folder with `extra` options, screenshot at 1.5 s.
RunResult runBinary(const std::string& name, const std::string& extra, const std::string& env = "") {
  RunResult run;
  run.dir = ScratchDir() / ("mw_gallery_e2e_" + name);
  std::filesystem::create_directories(run.dir);
  std::filesystem::remove(run.dir / "gallery.png");
  // A sanitizer build checks the child for leaks at exit: a leak fails the run.
  const std::string cmd = e2e::UnderXvfb("'" + std::string(MERGEWALL_BINARY) + "' --gallery --data-dir '" +
                                             (run.dir / "data").string() + "' --window 540x960 --screenshot 1.5:'" +
                                             (run.dir / "gallery.png").string() + "' --quit-after 2 " + extra,
                                         env) +
                          " >'" + (run.dir / "log.txt").string() + "' 2>&1";
  run.status = e2e::ExitStatus(cmd, run.dir / "data");
  return run;
}

Shot runGallery(const std::string& name, const std::string& extra, const std::string& env = "") {
  const RunResult run = runBinary(name, extra, env);
  Shot shot;
  if (run.status != 0) {
    ADD_FAILURE() << "the gallery failed; see " << (run.dir / "log.txt");
    return shot;
  }
  const auto png = run.dir / "gallery.png";
  int n = 0;
  shot.px.reset(stbi_load(png.string().c_str(), &shot.w, &shot.h, &n, 3));
  if (!shot.px) ADD_FAILURE() << "no screenshot at " << png;
  return shot;
}

std::string writeScript(const std::string& name, const std::string& text) {
  const auto file = ScratchDir() / ("mw_gallery_" + name + ".txt");
  std::ofstream(file) << text;
  return file.string();
}

// A pixel of the pause button's face, left of its text (the canvas is 1080 units wide),
// in a view of w x h pixels.
glm::vec2 pauseButtonFace(float w, float h) {
  const float ppu = w / 1080.f;
  return {w / 2 + (-220 - 160) * ppu, h - 170 * ppu};
}
glm::vec2 pauseButtonFace(const Shot& s) { return pauseButtonFace(float(s.w), float(s.h)); }

// Screen pixel (origin top left) of a point in the wall group's frame.
struct Projector {
  eng::Node camNode;
  eng::Camera cam;
  glm::vec2 size;
  explicit Projector(glm::vec2 screen) : size(screen) {
    camNode.localPosition = game_layout::kCameraPosition;
    camNode.SetLocalEuler({game_layout::kCameraPitch, 0, 0});
    cam.node = &camNode;
    cam.fovY = game_layout::kFovY;
  }
  glm::vec2 operator()(glm::vec3 wallLocal) const {
    const glm::vec3 sp = cam.WorldToScreen(wallLocal + glm::vec3(0, 0, game_layout::kWallsZ), size);
    return {sp.x, size.y - sp.y};
  }
};

bool isBody(glm::ivec3 c) {
  // Type 0's body (236, 27, 48) under any light between half and a little over full.
  const float k = float(c.r) / 236.f;
  return k > 0.5f && k < 1.2f && std::abs(float(c.g) - 27 * k) < 30 && std::abs(float(c.b) - 48 * k) < 30;
}

}  // namespace

// The facts every renderer must get right on the first block.
void checkFirstBlock(const Shot& shot) {
  const Projector project({float(shot.w), float(shot.h)});
  const glm::vec3 face = gallery::CellCenter(gallery::CatalogueCell(0)) + glm::vec3(0, 0, -0.225f);

  // Body: around the label, away from the rim and from the badge's corner.
  for (glm::vec2 o : {glm::vec2(-0.17f, -0.17f), glm::vec2(0.17f, -0.17f), glm::vec2(-0.17f, 0.17f),
                      glm::vec2(-0.17f, 0), glm::vec2(0.17f, 0)}) {
    const glm::ivec3 c = shot.at(project(face + glm::vec3(o, 0)));
    EXPECT_TRUE(isBody(c)) << "offset " << o.x << "," << o.y << ": " << c.r << "," << c.g << "," << c.b;
  }

  // Label: the middle of the face holds pixels far from the body colour (white ink).
  const glm::vec2 lo = project(face + glm::vec3(-0.08f, 0.12f, 0)), hi = project(face + glm::vec3(0.08f, -0.12f, 0));
  int ink = 0, total = 0;
  for (int y = int(lo.y); y <= int(hi.y); ++y)
    for (int x = int(lo.x); x <= int(hi.x); ++x, ++total) {
      const glm::ivec3 c = shot.at({float(x), float(y)});
      if (std::min({c.r, c.g, c.b}) > 150) ++ink;
    }
  EXPECT_GT(total, 100);
  EXPECT_GT(ink, total / 20) << ink << " ink pixels of " << total;

  // UI on top: the yellow badge covers the face's top-right corner.
  const glm::vec2 corner = project(gallery::CellCenter(gallery::CatalogueCell(0)) + glm::vec3(0.225f, 0.225f, -0.225f));
  const glm::ivec3 badge = shot.at(corner + glm::vec2(-10, 10));
  EXPECT_GT(badge.r, 200);
  EXPECT_GT(badge.g, 160);
  EXPECT_LT(badge.b, 100);

  // The pause button is green while the gallery runs.
  const glm::ivec3 button = shot.at(pauseButtonFace(shot));
  EXPECT_GT(button.g, button.b) << button.r << "," << button.g << "," << button.b;
}

// One plain run serves every test that only looks at its picture. Seeded, in fixed
// frame steps: the same frame every time, so a coin trail that now and then crosses
// the blocks either always or never covers what a test looks at.
const Shot& plainShot() {
  static const Shot shot = runGallery("plain", "--seed 7 --frame-step 0.0166667");
  return shot;
}

TEST(GalleryEndToEnd, FirstBlockShowsBodyColourLabelAndTheUiOnTop) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Shot& shot = plainShot();
  ASSERT_TRUE(shot.px);
  ASSERT_EQ(shot.w, 540);
  ASSERT_EQ(shot.h, 960);
  checkFirstBlock(shot);
}

// The bomb area's outline is given by its four corners and closed by the loop flag: its
// bottom edge, from the last corner back to the first, is drawn too.
TEST(GalleryEndToEnd, BombOutlineIsClosed) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Shot& shot = plainShot();
  ASSERT_TRUE(shot.px);
  const Projector project({float(shot.w), float(shot.h)});
  const glm::vec3 low = gallery::CellCenter({3, 0}) - glm::vec3(0.2325f, 0.2325f, 0.26f);
  const glm::vec3 high = gallery::CellCenter({5, 2}) + glm::vec3(0.2325f, 0.2325f, 0);
  // The outline's red with its white core (green and blue alike), not a passing orange block.
  auto redNear = [&](glm::vec3 p) {
    const glm::vec2 at = project(p);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const glm::ivec3 c = shot.at(at + glm::vec2(dx, dy));
        if (c.r > 180 && c.r > c.g + 60 && std::abs(c.g - c.b) < 45) return true;
      }
    return false;
  };
  const float midX = gallery::CellCenter({3, 0}).x;
  EXPECT_TRUE(redNear({midX, low.y, low.z})) << "bottom edge";
  EXPECT_TRUE(redNear({low.x, (low.y + high.y) / 2, low.z})) << "left edge";
  EXPECT_TRUE(redNear({midX, high.y, low.z})) << "top edge";
}

// The marker over the 16k block is drawn see-through: the block's red shows under the
// marker's white, where an opaque marker would be plain grey.
TEST(GalleryEndToEnd, SeeThroughMarkerShowsTheBlockUnderIt) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Shot& shot = plainShot();
  ASSERT_TRUE(shot.px);
  const Projector project({float(shot.w), float(shot.h)});
  const glm::vec3 face = gallery::CellCenter(gallery::CatalogueCell(gallery::kMarkedEntry)) + glm::vec3(0, 0, -0.225f);
  for (glm::vec2 o : {glm::vec2(-0.17f, -0.17f), glm::vec2(0.17f, -0.17f), glm::vec2(-0.17f, 0.17f)}) {
    const glm::ivec3 c = shot.at(project(face + glm::vec3(o, 0)));
    EXPECT_GT(c.r, c.g + 60) << "the block's red, at " << o.x << "," << o.y << ": " << c.r << "," << c.g << "," << c.b;
    EXPECT_GT(c.g, 60) << "the marker's white over it: " << c.r << "," << c.g << "," << c.b;
  }
}

// The same shaders compiled for phones (GLES 3), on Mesa's GLES context.
TEST(GalleryEndToEnd, TheGles3PathDrawsTheSame) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Shot shot = runGallery("gles", "", "MERGEWALL_GLES=1");
  ASSERT_TRUE(shot.px);
  checkFirstBlock(shot);
}

TEST(GalleryEndToEnd, AScriptedClickReachesTheButton) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto script = ScratchDir() / "mw_gallery_click.txt";
  {
    std::ofstream out(script);
    const glm::vec2 p = pauseButtonFace(Shot{540, 960});
    out << "0.8 down " << p.x + 40 << " " << p.y << "\n0.9 up " << p.x + 40 << " " << p.y << "\n";
  }
  // Fixed frame steps: on a busy machine a slow frame must not push the release past
  // the screenshot.
  const Shot shot = runGallery("click", "--frame-step 0.0166667 --script '" + script.string() + "'");
  ASSERT_TRUE(shot.px);
  // Paused: the button turned blue.
  const glm::ivec3 button = shot.at(pauseButtonFace(shot));
  EXPECT_GT(button.b, button.g + 40) << button.r << "," << button.g << "," << button.b;
}

// A landscape window keeps the portrait view (540 x 720 in the middle of 1280 x 720)
// with bars at the sides, and a click given in window pixels lands where it is drawn.
TEST(GalleryEndToEnd, AWideWindowIsPillarboxedAndClicksMapIntoTheView) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const glm::vec2 offset(370, 0);
  const glm::vec2 face = pauseButtonFace(540, 720) + offset;
  const auto script = std::filesystem::temp_directory_path() / ("mw_gallery_wide_click_" + std::to_string(::getpid()) + ".txt");
  // Unmapped, the click would land right of the button, in the view's middle.
  std::ofstream(script) << "0.8 down " << face.x + 40 << " " << face.y << "\n0.9 up " << face.x + 40 << " " << face.y
                        << "\n";
  const Shot shot = runGallery("wide", "--window 1280x720 --frame-step 0.0166667 --script '" + script.string() + "'");
  ASSERT_TRUE(shot.px);
  ASSERT_EQ(shot.w, 1280);
  ASSERT_EQ(shot.h, 720);
  for (glm::vec2 bar : {glm::vec2(100, 360), glm::vec2(1180, 100), glm::vec2(369, 700), glm::vec2(910, 10)}) {
    const glm::ivec3 c = shot.at(bar);
    EXPECT_LT(std::max({c.r, c.g, c.b}), 30) << "bar at " << bar.x << "," << bar.y << ": " << c.r << "," << c.g << "," << c.b;
  }
  const glm::ivec3 inside = shot.at(glm::vec2(371, 700));
  EXPECT_GT(inside.b, 40) << "the view's backdrop starts at x=370";
  const glm::ivec3 button = shot.at(face);
  EXPECT_GT(button.b, button.g + 40) << "paused by the mapped click: " << button.r << "," << button.g << "," << button.b;
}

// Clicked by its path, the pause button pauses: it turns blue, and the state dumped at
// exit names the screen and the stopped time.
TEST(GalleryEndToEnd, AClickByPathPressesTheButton) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const auto dump = ScratchDir() / "mw_gallery_e2e_clickpath" / "state.json";
  std::filesystem::remove(dump);
  const Shot shot = runGallery("clickpath", "--frame-step 0.0166667 --script '" + writeScript("clickpath", "0.8 click pause/text\n") +
                                                "' --dump-state '" + dump.string() + "'");
  ASSERT_TRUE(shot.px);
  const glm::ivec3 button = shot.at(pauseButtonFace(shot));
  EXPECT_GT(button.b, button.g + 40) << button.r << "," << button.g << "," << button.b;

  std::ifstream in(dump);
  ASSERT_TRUE(in) << "no state dump";
  const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["screen"], "Gallery");
  EXPECT_EQ(state["timeScale"], 0.0);
  EXPECT_EQ(state["grid"].size(), 54u);
}

// A click the game cannot take is a broken test, not a pass: the run stops with 2 and
// says which widget and why.
TEST(GalleryEndToEnd, AClickOnAMissingOrDisabledWidgetStopsTheRun) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  for (const std::string line : {"locked", "top/nothing"}) {
    const std::string name = line == "locked" ? "clicklocked" : "clickmissing";
    const RunResult run = runBinary(name, "--script '" + writeScript(name, "0.5 click " + line + "\n") + "'");
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.log().find("\"" + line + "\""), std::string::npos) << run.log();
    EXPECT_FALSE(std::filesystem::exists(run.dir / "gallery.png")) << "the run went on after the bad click";
  }
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// With fixed frame steps a seeded, scripted run repeats to the byte, though the
// pictures move (the frame a tenth of a second later differs).
TEST(GalleryEndToEnd, FixedFrameStepsRepeatARunExactly) {
  if (!haveXvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const std::string script =
      writeScript("repeat", "0.6 key Left\n0.7 down 100 300\n0.8 move 200 350\n0.9 up 200 350\n1.0 click pause\n"
                            "1.2 click pause\n1.3 key Down\n");
  std::string first[2], later[2];
  for (int i = 0; i < 2; ++i) {
    const std::string name = "repeat" + std::to_string(i);
    const auto dir = ScratchDir() / ("mw_gallery_e2e_" + name);
    const RunResult run = runBinary(name, "--seed 7 --frame-step 0.0166667 --script '" + script +
                                              "' --screenshot 1.6:'" + (dir / "later.png").string() + "'");
    ASSERT_EQ(run.status, 0) << run.log();
    first[i] = fileBytes(dir / "gallery.png");
    later[i] = fileBytes(dir / "later.png");
    ASSERT_FALSE(first[i].empty());
  }
  EXPECT_TRUE(first[0] == first[1]) << "the same run drew a different frame at 1.5 s";
  EXPECT_TRUE(later[0] == later[1]) << "the same run drew a different frame at 1.6 s";
  EXPECT_FALSE(first[0] == later[0]) << "nothing moved between 1.5 s and 1.6 s";
}

// A script is test input: one that cannot be read or holds a line the game does not
// understand stops the run (exit 2) before any window opens, rather than passing.
TEST(GalleryEndToEnd, ABadScriptStopsTheRun) {
  const auto dir = ScratchDir() / "mw_gallery_badscript";
  std::filesystem::create_directories(dir);
  const auto typo = dir / "typo.txt";
  std::ofstream(typo) << "0.5 down 10 10\n1 dwn 3 4\n";
  for (const std::string& file : {typo.string(), (dir / "missing.txt").string()}) {
    const std::string cmd = "'" + std::string(MERGEWALL_BINARY) + "' --script '" + file + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << file;
    EXPECT_EQ(WEXITSTATUS(status), 2) << file;
  }
}
