#include "render/text_rasterizer.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>
#include <filesystem>
#include <fstream>

#include "desktop/font_locator.h"
#include "ground/log_capture.h"
#include "lang/lang_utils.h"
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

// Coverage (alpha) at (x, y), 0 outside the picture.
int alphaAt(const RgbaImage& img, int x, int y) {
  return x < 0 || y < 0 || x >= img.width() || y >= img.height() ? 0 : img.at(x, y).a;
}

// The line as SDL2_ttf draws it whole, on a font of its own set to the kind.
RgbaImage wholeLine(const std::string& file, const std::string& text, int px, int outline, bool bold) {
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) return {};
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(f, outline);
  TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  RgbaImage img;
  if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255})) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    img = RgbaImage(c->w, c->h);
    for (int y = 0; y < c->h; ++y)
      for (int x = 0; x < c->w; ++x)
        img.set(x, y, {255, 255, 255, static_cast<const uint8_t*>(c->pixels)[y * c->pitch + x * 4 + 3]});
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
  }
  TTF_CloseFont(f);
  return img;
}

bool samePixels(const RgbaImage& a, const RgbaImage& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + size_t(a.width()) * size_t(a.height()) * 4, b.data());
}

struct Kind {
  int px, outline;
  bool bold;
};
// The kinds the game draws: block faces (96 bold, outlined or not), HUD and dialog
// labels, outlined UI labels, 3D texts.
const Kind kKinds[] = {{96, 7, true}, {96, 0, true}, {32, 0, false}, {32, 2, false}, {20, 0, true},
                       {48, 3, false}, {24, 0, false}, {64, 4, true}, {40, 0, false}, {28, 2, true}};

}  // namespace

// A line composed from kept glyphs is the line SDL2_ttf draws whole: the same height, the
// width to a pixel, and the same ink within a pixel of where it would be (SDL2_ttf nudges
// a pen by a pixel where two glyphs' hinting would leave an uneven gap).
TEST(TextRasterizer, ComposedLinesMatchWholeLines) {
  TextRasterizer text(TestFont());
  ASSERT_TRUE(text.hasFont());
  for (const Kind& k : kKinds)
    for (const std::string s : {"2048", "16 方块", "Best 1376", "x2", "游戏结束", "Wj"}) {
      const std::string what = s + " at " + std::to_string(k.px) + " px, outline " + std::to_string(k.outline);
      // The ring is the outline kind's line; the fill is drawn inside it.
      const RgbaImage want = wholeLine(text.fontFile(), s, k.px, k.outline, k.bold);
      const RgbaImage got = text.Render(s, k.px, k.outline, k.bold);
      ASSERT_FALSE(want.empty()) << what;
      EXPECT_EQ(got.height(), want.height()) << what;
      EXPECT_NEAR(got.width(), want.width(), 1) << what;
      int ink = 0, missed = 0;
      for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) {
          if (want.at(x, y).a < 128) continue;
          ++ink;
          int best = 0;
          for (int dx = -1; dx <= 1; ++dx) best = std::max(best, alphaAt(got, x + dx, y));
          if (best < 128) ++missed;
        }
      EXPECT_LE(missed, ink / 50) << what << ": " << missed << " of " << ink << " inked pixels missing";
    }
}

// Labels of many kinds in turn: each picture is the one a fresh rasterizer makes, so no
// size, outline or weight leaks from one kind's glyphs into another's.
TEST(TextRasterizer, KindsInTurnDrawAsEachAlone) {
  TextRasterizer shared(TestFont());
  for (int round = 0; round < 2; ++round)
    for (const Kind& k : kKinds) {
      TextRasterizer alone(TestFont());
      EXPECT_TRUE(samePixels(shared.Render("16 方块", k.px, k.outline, k.bold), alone.Render("16 方块", k.px, k.outline, k.bold)))
          << k.px << " px, outline " << k.outline << (k.bold ? ", bold" : "") << ", round " << round;
      EXPECT_EQ(shared.Measure("2048 方", k.px, k.bold), alone.Measure("2048 方", k.px, k.bold)) << k.px << " px";
    }
}

// A counting score: once its digits are drawn at its kind, every later value is composed
// from them, whatever other kinds are drawn between, and measuring rasterises nothing.
TEST(TextRasterizer, ACountingScoreRasterisesNothingOnceItsDigitsAreKept) {
  TextRasterizer text(TestFont());
  ASSERT_FALSE(text.Render("0123456789", 54, 3, false).empty());
  const size_t kept = text.rasterised();
  for (int score = 1000; score < 1400; ++score) {
    EXPECT_FALSE(text.Render(std::to_string(score), 54, 3, false).empty());
    EXPECT_GT(text.Measure(std::to_string(score), 54), 0.f);
    if (score % 100 == 0) text.Render("Best " + std::to_string(score), 30);  // another kind between
  }
  const size_t other = TextRasterizer(TestFont()).Render("Best 0123456789", 30).empty() ? 0 : 1;
  EXPECT_EQ(other, 1u);
  // Only the other kind's glyphs ("Best" and its digits, once each) were added.
  EXPECT_LE(text.rasterised() - kept, std::string_view("Best 0123456789").size());
}

// Every language finds a font that covers it, and the same face for all of them: a
// number looks alike in each language.
TEST(TextRasterizer, EveryLanguageFindsTheGameFace) {
  const std::string first = FindFont(kLanguages.front().fontLang);
  for (const Language& language : kLanguages) {
    const std::string file = FindFont(language.fontLang);
    ASSERT_FALSE(file.empty()) << MissingFontMessage(language.fontLang);
    EXPECT_EQ(file, first) << language.code;
  }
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
  EXPECT_NE(MissingFontMessage("zh-cn").find("/res/font/ui.ttf"), std::string::npos);
#else
  EXPECT_NE(MissingFontMessage("zh-cn").find("fonts-wqy-microhei"), std::string::npos);
#endif
}

// With only a Latin font installed (a fontconfig setup that knows DejaVu alone), a
// Chinese device's labels still show their numbers, and the message names the package
// once; an English device has all it needs and hears of nothing.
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
  EXPECT_TRUE(FindFont("zh-cn").empty());
  const std::string english = FindFont("en");
  const std::string any = FindAnyFont();
  struct Case {
    SystemLanguage device;
    std::string font;
    size_t messages;
  };
  for (const Case& c : {Case{SystemLanguage::ChineseSimplified, any, 1}, Case{SystemLanguage::English, english, 0}}) {
    LangUtils::SetLanguageSource([&c] { return c.device; });
    LangUtils::destroy();
    LogCapture log;
    TextRasterizer text;
    EXPECT_EQ(text.fontFile(), c.font);
    const RgbaImage digits = text.Render("2048", 32);
    ASSERT_FALSE(digits.empty()) << "labels went blank";
    EXPECT_GT(inkPixels(digits, false), 50);
    EXPECT_EQ(log.lines.size(), c.messages);
  }
  LangUtils::SetLanguageSource({});
  LangUtils::destroy();
  if (old) setenv("FONTCONFIG_FILE", saved.c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  EXPECT_NE(any.find("DejaVu"), std::string::npos) << any;
  EXPECT_NE(english.find("DejaVu"), std::string::npos) << english;
  const std::string message = MissingFontMessage("zh-cn", any);
  EXPECT_NE(message.find("fonts-wqy-microhei"), std::string::npos);
  EXPECT_NE(message.find(any), std::string::npos);
}
