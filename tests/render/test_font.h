#pragma once
#include <string>

// The font the rasterizer tests draw with: empty (the desktop's own lookup), or under
// node the browser's cut-down font from the build, since the page's /res is not there.
inline std::string TestFont() {
#ifdef MW_WEB_FONT
  return MW_WEB_FONT;
#else
  return {};
#endif
}
