#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lang/lang_id.h"
#include "lang/system_language.h"

// The game's texts in the device language, fixed for the life of the process.
class LangUtils {
 public:
  using LanguageSource = std::function<SystemLanguage()>;

  // When true both dictionaries would be built; the game never switches at run time.
  static constexpr bool swithable = false;

  static SystemLanguage lang();
  static bool isChinese();
  // The text of the current language; empty (and logged) for a number outside the table.
  static const std::string& localizedText(LangID langID);

  // Where the language is read from at the next initialisation (the process
  // environment by default; an Android build hands in the device's locale).
  static void SetLanguageSource(LanguageSource source);
  // Drops the tables so the next call reads the language again (tests).
  static void destroy();

 private:
  struct State {
    SystemLanguage lang = SystemLanguage::Unknown;
    std::unique_ptr<std::map<LangID, std::string>> cnDict;
    std::unique_ptr<std::map<LangID, std::string>> enDict;
  };
  static State& state();
  static LanguageSource& source();

  static inline std::unique_ptr<State> _state;
};
