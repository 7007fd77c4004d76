#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "lang/lang_id.h"
#include "lang/languages.h"
#include "lang/system_language.h"

// The game's texts in the device language, fixed for the life of the process: the
// table's column for the device language's code, English for a language without one.
class LangUtils {
 public:
  using LanguageSource = std::function<SystemLanguage()>;

  // When true every language's dictionary would be built; the game never switches at
  // run time.
  static constexpr bool swithable = false;

  static SystemLanguage lang();
  static bool isChinese();
  // The language whose texts are shown (its column of the table, its font).
  static const Language& language();
  // The text of the current language; empty (and logged) for a number outside the table.
  static const std::string& localizedText(LangID langID);

  // Where the language is read from at the next initialisation (the process
  // environment by default; an Android build hands in the device's locale).
  static void SetLanguageSource(LanguageSource source);
  // Drops the tables so the next call reads the language again (tests).
  static void destroy();

 private:
  using Dict = std::map<LangID, std::string>;
  struct State {
    SystemLanguage lang = SystemLanguage::Unknown;
    std::size_t column = kFallbackLanguage;
    std::array<std::unique_ptr<Dict>, kLanguageCount> dicts;  // only the shown one unless swithable
  };
  static State& state();
  static LanguageSource& source();

  static inline std::unique_ptr<State> _state;
};
