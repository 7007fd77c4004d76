#include "desktop/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace {

// The face the game is drawn in, tried first for every language, so a number looks the
// same in each of them. It covers Chinese and Latin; scripts/setup installs it.
constexpr const char* kGameFace = "WenQuanYi Micro Hei";
constexpr const char* kGameFacePackage = "fonts-wqy-microhei";

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

std::string fileOf(const FcPattern* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}

// fontconfig's best match for a pattern such as "sans-serif:weight=bold".
Pattern bestMatch(FcConfig* config, const std::string& name) {
  Pattern pat(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), FcPatternDestroy);
  if (!pat) return {nullptr, FcPatternDestroy};
  FcConfigSubstitute(config, pat.get(), FcMatchPattern);
  FcDefaultSubstitute(pat.get());
  FcResult res = FcResultNoMatch;
  return {FcFontMatch(config, pat.get(), &res), FcPatternDestroy};
}

// fontconfig always answers with its best guess; this says whether it really covers the language.
bool covers(const FcPattern* match, const std::string& fontLang) {
  FcLangSet* langs = nullptr;
  return FcPatternGetLangSet(match, FC_LANG, 0, &langs) == FcResultMatch &&
         FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>(fontLang.c_str())) != FcLangDifferentLang;
}

}  // namespace

std::string MissingFontMessage(std::string_view fontLang, const std::string& fallback) {
  const std::string install = "no font covering the language \"" + std::string(fontLang) +
                              "\" was found by fontconfig; install the Debian package " + kGameFacePackage +
                              " (scripts/setup does it). ";
  if (fallback.empty()) return install + "No other font was found either: labels stay blank until then.";
  return install + "Until then its letters show as boxes and the rest in " + fallback + ".";
}

std::string FindAnyFont() {
  // A config of our own, destroyed afterwards: the process keeps nothing of fontconfig.
  Config config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) return {};
  const Pattern match = bestMatch(config.get(), "sans-serif:weight=bold");
  return match ? fileOf(match.get()) : std::string();
}

std::string FindFont(std::string_view fontLang) {
  Config config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) return {};
  const std::string lang(fontLang);
  // The game's face when it covers the language, else whichever face fontconfig likes best for it.
  for (const char* family : {kGameFace, ""}) {
    const Pattern match = bestMatch(config.get(), std::string(family) + ":lang=" + lang + ":weight=bold");
    if (match && covers(match.get(), lang)) return fileOf(match.get());
  }
  return {};
}
