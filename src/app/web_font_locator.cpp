#include "app/font_locator.h"

// The browser build has no fontconfig: the page downloads the cut-down font with the
// game's data, at a path fixed by the build.
std::string FindChineseFont() { return "/res/font/ui.ttf"; }

std::string MissingFontMessage() {
  return "the font /res/font/ui.ttf is missing from the downloaded data; labels stay blank.";
}
