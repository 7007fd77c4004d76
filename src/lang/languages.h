#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// The languages the game speaks, one column of the text table (lang_table.cpp) each. A
// new language is a row here, its column in the table and, when no font the game finds
// covers its script, that font.
struct Language {
  // The primary language tag of the device languages it serves: "zh" serves zh_CN, zh_TW
  // and zh-Hant alike. The browser's page and its manifest are named by it too.
  std::string_view code;
  // What a font must cover to show the column's texts, as fontconfig names languages.
  std::string_view fontLang;
};

inline constexpr std::array kLanguages{
    Language{"zh", "zh-cn"},  // in the simplified script, on Traditional Chinese devices too
    Language{"en", "en"},
};
inline constexpr std::size_t kLanguageCount = kLanguages.size();
// English, for every device language without a column of its own.
inline constexpr std::size_t kFallbackLanguage = 1;

// The column of the language whose code is `code`; the fallback's when none is.
constexpr std::size_t LanguageColumn(std::string_view code) {
  for (std::size_t i = 0; i < kLanguageCount; ++i)
    if (kLanguages[i].code == code) return i;
  return kFallbackLanguage;
}
