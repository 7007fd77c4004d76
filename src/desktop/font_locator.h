#pragma once
#include <string>
#include <string_view>

// Finds font files through fontconfig.

// A font that covers `fontLang` (a language as fontconfig names it: a Language's
// fontLang) and Latin, the game's own face by preference; empty when none is installed.
std::string FindFont(std::string_view fontLang);
// Any installed font, a bold sans one by preference: without a font for the language the
// numbers and Latin text must still show. Empty only when fontconfig knows no font at all.
std::string FindAnyFont();
// What to tell the player when no font covering `fontLang` was found; `fallback` is the
// font used instead (empty: none at all).
std::string MissingFontMessage(std::string_view fontLang, const std::string& fallback = {});
