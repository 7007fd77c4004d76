#include "render/rgba_image.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "file_size_limit.h"

namespace fs = std::filesystem;

namespace {

// A picture that does not compress to nothing.
RgbaImage noise(int side) {
  RgbaImage img(side, side);
  uint32_t s = 12345;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      s = s * 1664525u + 1013904223u;
      img.set(x, y, {uint8_t(s >> 24), uint8_t(s >> 16), uint8_t(s >> 8), 255});
    }
  return img;
}

}  // namespace

// A write that fails part way is a failure with its reason; a cut file is removed, and a
// link or a device at the path is refused and left alone.
TEST(RgbaImage, APngThatCannotBeWrittenWholeIsAFailure) {
  const auto dir = fs::temp_directory_path() / ("mw_rgba_png_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const RgbaImage img = noise(64);
  std::string error;
  ASSERT_TRUE(img.writePng((dir / "ok.png").string(), error)) << error;
  EXPECT_EQ(fs::file_size(dir / "ok.png"), img.encodePng().size());

  // Never through a link, never into a device: refused, and left as they are.
  fs::create_symlink("/dev/full", dir / "full.png");
  EXPECT_FALSE(img.writePng((dir / "full.png").string(), error));
  EXPECT_NE(error.find("is a symbolic link"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_symlink(dir / "full.png"));
  EXPECT_FALSE(img.writePng("/dev/null", error));
  EXPECT_NE(error.find("is a device"), std::string::npos) << error;

  EXPECT_FALSE(img.writePng((dir / "no_folder" / "x.png").string(), error));
  EXPECT_FALSE(error.empty());

#ifndef __EMSCRIPTEN__  // node's C library keeps no file size limit
  // A disk that fills after the first kilobyte: the file size limit stands in for it.
  bool cut = true;
  {
    const FileSizeLimit limit(1024);
    ASSERT_TRUE(limit.ok());
    cut = img.writePng((dir / "cut.png").string(), error);
  }
  EXPECT_FALSE(cut);
  EXPECT_FALSE(fs::exists(dir / "cut.png")) << "a cut picture was left behind";
#endif
}

// Each pixel of the half-size picture is the rounded mean of its 2 x 2 block; an odd
// last column is read twice, so a one-pixel-wide picture stays one pixel wide.
TEST(RgbaImage, HalvedTakesTheRoundedMeanOfEachBlock) {
  RgbaImage img(3, 2);
  img.set(0, 0, {0, 10, 255, 255});
  img.set(1, 0, {1, 20, 255, 255});
  img.set(0, 1, {0, 30, 255, 0});
  img.set(1, 1, {1, 40, 255, 0});
  img.set(2, 0, {9, 9, 9, 9});
  img.set(2, 1, {9, 9, 9, 9});
  const RgbaImage half = img.halved();
  ASSERT_EQ(half.width(), 1);
  ASSERT_EQ(half.height(), 1);
  const Rgba p = half.at(0, 0);
  EXPECT_EQ(p.r, 1) << "2 / 4 rounds up";
  EXPECT_EQ(p.g, 25);
  EXPECT_EQ(p.b, 255);
  EXPECT_EQ(p.a, 128);
  EXPECT_EQ(RgbaImage(1, 1, {7, 7, 7, 7}).halved().at(0, 0).r, 7);
  EXPECT_TRUE(RgbaImage().halved().empty());
}
