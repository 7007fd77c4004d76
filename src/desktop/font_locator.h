#pragma once
#include <string>

// Finds font files through fontconfig.

// A font that covers Simplified Chinese (and Latin); empty when none is installed.
std::string FindChineseFont();
// Any installed font, a bold sans one by preference: without a Chinese font the numbers
// and Latin text must still show. Empty only when fontconfig knows no font at all.
std::string FindAnyFont();
// What to tell the player when no Chinese font was found; `fallback` is the font used
// instead (empty: none at all).
std::string MissingFontMessage(const std::string& fallback = {});
