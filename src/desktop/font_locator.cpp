#include "desktop/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

std::string MissingFontMessage(const std::string& fallback) {
  const std::string install = "no font covering Chinese was found by fontconfig; install the Debian package "
                              "fonts-wqy-microhei (scripts/setup does it). ";
  if (fallback.empty()) return install + "No other font was found either: labels stay blank until then.";
  return install + "Until then Chinese text shows as boxes and the rest in " + fallback + ".";
}

namespace {

using Config = std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

std::string fileOf(const FcPattern* match) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}

}  // namespace

std::string FindAnyFont() {
  Config config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) return {};
  Pattern pat(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:weight=bold")), FcPatternDestroy);
  if (!pat) return {};
  FcConfigSubstitute(config.get(), pat.get(), FcMatchPattern);
  FcDefaultSubstitute(pat.get());
  FcResult res = FcResultNoMatch;
  Pattern match(FcFontMatch(config.get(), pat.get(), &res), FcPatternDestroy);
  return match ? fileOf(match.get()) : std::string();
}

std::string FindChineseFont() {
  // A config of our own, destroyed afterwards: the process keeps nothing of fontconfig.
  std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(), FcConfigDestroy);
  if (!config) return {};
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pat(
      FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn:weight=bold")), FcPatternDestroy);
  if (!pat) return {};
  FcConfigSubstitute(config.get(), pat.get(), FcMatchPattern);
  FcDefaultSubstitute(pat.get());
  FcResult res = FcResultNoMatch;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config.get(), pat.get(), &res),
                                                                 FcPatternDestroy);
  if (!match) return {};
  // fontconfig always answers with its best guess; make sure it really has Chinese.
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &langs) != FcResultMatch ||
      FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang)
    return {};
  return fileOf(match.get());
}
