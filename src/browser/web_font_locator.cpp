#include "desktop/font_locator.h"

// The browser build has no fontconfig: the page downloads the cut-down font with the
// game's data, at a path fixed by the build; it covers every language's texts.
std::string FindFont(std::string_view) { return "/res/font/ui.ttf"; }

// The downloaded font is the only one there is.
std::string FindAnyFont() { return {}; }

std::string MissingFontMessage(std::string_view, const std::string&) {
  return "the font /res/font/ui.ttf is missing from the downloaded data; labels stay blank.";
}
