#include "lang/lang_utils.h"

#include "ground/logger.h"

namespace {
SystemLanguage fromEnvironment() { return systemLanguage(); }
}  // namespace

LangUtils::LanguageSource& LangUtils::source() {
  static LanguageSource current = fromEnvironment;
  return current;
}

void LangUtils::SetLanguageSource(LanguageSource languageSource) {
  if (!languageSource) languageSource = fromEnvironment;
  source() = std::move(languageSource);
}

void LangUtils::destroy() { _state.reset(); }

LangUtils::State& LangUtils::state() {
  if (_state) return *_state;
  auto built = std::make_unique<State>();
  built->lang = source()();
  built->column = LanguageColumn(languageCode(built->lang));
  for (std::size_t column = 0; column < kLanguageCount; ++column) {
    if (!swithable && column != built->column) continue;
    auto dict = std::make_unique<Dict>();
    for (const LangDef& row : langTable()) dict->emplace(row.langID, row.texts[column]);
    built->dicts[column] = std::move(dict);
  }
  _state = std::move(built);
  return *_state;
}

SystemLanguage LangUtils::lang() { return state().lang; }

bool LangUtils::isChinese() { return isChineseLanguage(lang()); }

const Language& LangUtils::language() { return kLanguages[state().column]; }

const std::string& LangUtils::localizedText(LangID langID) {
  static const std::string empty;
  const State& current = state();
  const Dict& dict = *current.dicts[current.column];
  const auto found = dict.find(langID);
  if (found != dict.end()) return found->second;
  Logger::LogErrorFormat("LangUtils.localizedText langID: {0} not in the table", static_cast<int>(langID));
  return empty;
}
