#include "lang/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "zh_hant_tw" -> {"zh", "hant", "tw"}
std::vector<std::string> parts(std::string_view name) {
  std::vector<std::string> out;
  std::string current;
  for (const char c : name) {
    if (c == '_' || c == '-') {
      out.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  out.push_back(current);
  return out;
}

SystemLanguage chineseVariant(const std::vector<std::string>& tags) {
  for (const auto& tag : tags) {
    if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
    if (tag == "hans" || tag == "cn" || tag == "sg") return SystemLanguage::ChineseSimplified;
  }
  return SystemLanguage::Chinese;
}

// LANGUAGE holds a priority list ("zh_CN:en_US"); the first entry is the wish.
std::string firstEntry(std::string_view list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start) return std::string(list.substr(start, end - start));
    start = end + 1;
  }
  return {};
}

}  // namespace

std::optional<std::string> processEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

SystemLanguage languageOfLocale(std::string_view locale) {
  std::string name = lower(locale);
  name = name.substr(0, std::min(name.find('.'), name.find('@')));
  if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
  const auto tags = parts(name);
  const std::string& language = tags.front();
  if (language == "zh") return chineseVariant(tags);
  if (language == "en") return SystemLanguage::English;
  if (language == "ja") return SystemLanguage::Japanese;
  if (language == "ko") return SystemLanguage::Korean;
  return SystemLanguage::Other;
}

SystemLanguage systemLanguage(const EnvLookup& lookup) {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const auto value = lookup(variable);
    if (!value || value->empty()) continue;
    const std::string locale = std::string_view(variable) == "LANGUAGE" ? firstEntry(*value) : *value;
    if (!locale.empty()) return languageOfLocale(locale);
  }
  return SystemLanguage::Unknown;
}

bool isChineseLanguage(SystemLanguage lang) {
  return lang == SystemLanguage::Chinese || lang == SystemLanguage::ChineseSimplified ||
         lang == SystemLanguage::ChineseTraditional;
}

std::string_view languageCode(SystemLanguage lang) {
  switch (lang) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return "zh";
    case SystemLanguage::English: return "en";
    case SystemLanguage::Japanese: return "ja";
    case SystemLanguage::Korean: return "ko";
    case SystemLanguage::Other:
    case SystemLanguage::Unknown: break;
  }
  return {};
}
