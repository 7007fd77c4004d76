#pragma once
#include <string>

// Finds a font file that covers Simplified Chinese (and Latin) through fontconfig.
// Empty when none is installed; the caller logs MissingFontMessage().
std::string FindChineseFont();
std::string MissingFontMessage();
