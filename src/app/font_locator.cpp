#include "app/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

std::string MissingFontMessage() {
  return "no font covering Chinese was found by fontconfig; install the Debian package "
         "fonts-wqy-microhei (scripts/setup does it). Labels stay blank until then.";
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
  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  return reinterpret_cast<const char*>(file);
}
