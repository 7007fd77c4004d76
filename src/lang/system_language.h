#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The device language as the game sees it. Only the Chinese ones change what is shown;
// the rest are kept apart so the log and the pictures can tell them from English.
enum class SystemLanguage {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Japanese,
  Korean,
  Other,
};

// Reads one environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The real process environment.
std::optional<std::string> processEnvironment(const char* name);

// The language of one POSIX locale name ("zh_TW.UTF-8", "zh-Hans", "en_US@euro", "C").
SystemLanguage languageOfLocale(std::string_view locale);

// The desktop system language: the first set, non-empty one of LANGUAGE (its first
// entry), LC_ALL, LC_MESSAGES, LANG.
SystemLanguage systemLanguage(const EnvLookup& lookup = processEnvironment);

bool isChineseLanguage(SystemLanguage lang);

// The primary language tag of `lang` ("zh" for every Chinese, "en", "ja", "ko"); empty
// for one the game does not tell apart (Other, Unknown).
std::string_view languageCode(SystemLanguage lang);
