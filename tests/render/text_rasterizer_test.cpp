#include "render/text_rasterizer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/font_locator.h"
#include "test_font.h"

namespace {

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
  TextRasterizer text(TestFont());
  const RgbaImage zh = text.Render("方块", 32);
  ASSERT_FALSE(zh.empty());
  EXPECT_GT(inkPixels(zh, false), 50);
}

TEST(TextRasterizer, OutlineAddsADarkRing) {
  TextRasterizer text(TestFont());
  const RgbaImage plain = text.Render("8k", 64);
  const RgbaImage outlined = text.Render("8k", 64, 4);
  EXPECT_EQ(inkPixels(plain, true), 0);
  EXPECT_GT(inkPixels(outlined, true), 100);
  EXPECT_GT(outlined.width(), plain.width());
}

TEST(TextRasterizer, MissingFontGivesEmptyPicturesAndNamesThePackage) {
  TextRasterizer text("/nonexistent/font.ttf");
  EXPECT_TRUE(text.Render("2", 32).empty());
#ifdef __EMSCRIPTEN__
  // A browser has no fonts to install: its one font comes with the page's data.
  EXPECT_NE(MissingFontMessage().find("/res/font/ui.ttf"), std::string::npos);
#else
  EXPECT_NE(MissingFontMessage().find("fonts-wqy-microhei"), std::string::npos);
#endif
}

// With only a Latin font installed (a fontconfig setup that knows DejaVu alone), the
// labels still show their numbers, and the message names the package once.
TEST(TextRasterizer, WithoutAChineseFontNumbersStillShow) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the font search through fontconfig is the desktop's; a browser has the page's one font";
#endif
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!std::filesystem::is_directory(dejavu)) GTEST_SKIP() << "needs fonts-dejavu-core";
  const auto dir = std::filesystem::temp_directory_path() / ("mw_latin_only_fonts_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto conf = dir / "fonts.conf";
  std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<fontconfig><dir>" << dejavu.string() << "</dir><cachedir>"
                      << (dir / "cache").string() << "</cachedir></fontconfig>\n";
  const char* old = std::getenv("FONTCONFIG_FILE");
  const std::string saved = old ? old : "";
  setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  EXPECT_TRUE(FindChineseFont().empty());
  const std::string any = FindAnyFont();
  {
    TextRasterizer text;
    EXPECT_EQ(text.fontFile(), any);
    const RgbaImage digits = text.Render("2048", 32);
    ASSERT_FALSE(digits.empty()) << "labels went blank";
    EXPECT_GT(inkPixels(digits, false), 50);
  }
  if (old) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_NE(any.find("DejaVu"), std::string::npos) << any;
  const std::string message = MissingFontMessage(any);
  EXPECT_NE(message.find("fonts-wqy-microhei"), std::string::npos);
  EXPECT_NE(message.find(any), std::string::npos);
}
