#include "app/text_rasterizer.h"

#include <gtest/gtest.h>

#include "app/font_locator.h"

namespace {

// Counts pixels more than half opaque whose red is below 60 when dark is true, or 60 and up when
// it is false. Faint edge pixels are left out of both counts.
int inkPixels(const RgbaImage& img, bool dark) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const Rgba p = img.at(x, y);
      if (p.a > 128 && ((p.r < 60) == dark)) ++n;
    }
  return n;
}

}  // namespace

TEST(TextRasterizer, FindsAFontThatCoversChinese) {
  ASSERT_FALSE(FindChineseFont().empty()) << MissingFontMessage();
  TextRasterizer text;
  const RgbaImage zh = text.Render("方块", 32);
  ASSERT_FALSE(zh.empty());
  EXPECT_GT(inkPixels(zh, false), 50);
}

TEST(TextRasterizer, OutlineAddsADarkRing) {
  TextRasterizer text;
  const RgbaImage plain = text.Render("8k", 64);
  const RgbaImage outlined = text.Render("8k", 64, 4);
  EXPECT_EQ(inkPixels(plain, true), 0);
  EXPECT_GT(inkPixels(outlined, true), 100);
  EXPECT_GT(outlined.width(), plain.width());
}

TEST(TextRasterizer, MissingFontGivesEmptyPicturesAndNamesThePackage) {
  TextRasterizer text("/nonexistent/font.ttf");
  EXPECT_TRUE(text.Render("2", 32).empty());
  EXPECT_NE(MissingFontMessage().find("fonts-wqy-microhei"), std::string::npos);
}
