// End to end: the real binary under Xvfb draws the gallery; the screenshot must show
// the first block's body colour, its label, and the UI badge drawn over it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/gallery_layout.h"
#include "engine/camera.h"
#include "engine/node.h"

namespace {

struct Shot {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, decltype(&stbi_image_free)> px{nullptr, stbi_image_free};
  glm::ivec3 at(glm::vec2 p) const {
    const int x = int(p.x), y = int(p.y);
    const unsigned char* q = px.get() + (size_t(y) * size_t(w) + size_t(x)) * 3;
    return {q[0], q[1], q[2]};
  }
};

bool haveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Runs the gallery under Xvfb with `extra` options and loads the screenshot taken at 1.5 s.
Shot runGallery(const std::string& name, const std::string& extra, const std::string& env = "") {
  // One folder per process: ctest runs the tests that share a run in parallel processes.
  const auto dir = std::filesystem::temp_directory_path() / ("mw_gallery_e2e_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto png = dir / "gallery.png";
  std::filesystem::remove(png);
  // Leak checking stays off in the child: in a sanitizer build it would report the
  // display and GL libraries' own allocations at exit.
  const std::string cmd = env + " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy xvfb-run -a -s '-screen 0 1280x1024x24' '" +
                          MERGEWALL_BINARY + "' --gallery --window 540x960 --screenshot 1.5:'" + png.string() +
                          "' --quit-after 2 " + extra + " >'" + (dir / "log.txt").string() + "' 2>&1";
  Shot shot;
  // xvfb-run -a can race another test for the same display number; try again then.
  int rc = -1;
  for (int attempt = 0; attempt < 3 && rc != 0; ++attempt) rc = std::system(cmd.c_str());
  if (rc != 0) {
    ADD_FAILURE() << "the gallery failed; see " << (dir / "log.txt");
    return shot;
  }
  int n = 0;
  shot.px.reset(stbi_load(png.string().c_str(), &shot.w, &shot.h, &n, 3));
  if (!shot.px) {
    ADD_FAILURE() << "no screenshot at " << png;
    return shot;
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // kept only when the run failed
  return shot;
}

// A pixel of the pause button's face, left of its text (the canvas is 1080 units wide).
glm::vec2 pauseButtonFace(const Shot& s) {
  const float ppu = float(s.w) / 1080.f;
  return {float(s.w) / 2 + (-220 - 160) * ppu, float(s.h) - 170 * ppu};
}

// Screen pixel (origin top left) of a point in the wall group's frame.
struct Projector {
  eng::Node camNode;
  eng::Camera cam;
  glm::vec2 size;
  explicit Projector(glm::vec2 screen) : size(screen) {
    camNode.localPosition = gallery::kCameraPosition;
    camNode.SetLocalEuler({gallery::kCameraPitch, 0, 0});
    cam.node = &camNode;
    cam.fovY = gallery::kFovY;
  }
  glm::vec2 operator()(glm::vec3 wallLocal) const {
    const glm::vec3 sp = cam.WorldToScreen(wallLocal + glm::vec3(0, 0, gallery::kWallsZ), size);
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

// One plain run serves every test that only looks at its picture.
const Shot& plainShot() {
  static const Shot shot = runGallery("plain", "");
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
  const auto script = std::filesystem::temp_directory_path() / "mw_gallery_click.txt";
  {
    std::ofstream out(script);
    const glm::vec2 p = pauseButtonFace(Shot{540, 960});
    out << "0.8 down " << p.x + 40 << " " << p.y << "\n0.9 up " << p.x + 40 << " " << p.y << "\n";
  }
  const Shot shot = runGallery("click", "--script '" + script.string() + "'");
  ASSERT_TRUE(shot.px);
  // Paused: the button turned blue.
  const glm::ivec3 button = shot.at(pauseButtonFace(shot));
  EXPECT_GT(button.b, button.g + 40) << button.r << "," << button.g << "," << button.b;
}

// A script is test input: one that cannot be read or holds a line the game does not
// understand stops the run (exit 2) before any window opens, rather than passing.
TEST(GalleryEndToEnd, ABadScriptStopsTheRun) {
  const auto dir = std::filesystem::temp_directory_path() / "mw_gallery_badscript";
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
