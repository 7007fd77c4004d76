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
  const bool chinese = isChineseLanguage(built->lang);
  if (swithable || chinese) built->cnDict = std::make_unique<std::map<LangID, std::string>>();
  if (swithable || !chinese) built->enDict = std::make_unique<std::map<LangID, std::string>>();
  // The rows live only while the dictionaries are filled.
  for (auto& row : langTable()) {
    if (built->cnDict) built->cnDict->emplace(row.langID, std::move(row.cn));
    if (built->enDict) built->enDict->emplace(row.langID, std::move(row.en));
  }
  _state = std::move(built);
  return *_state;
}

SystemLanguage LangUtils::lang() { return state().lang; }

bool LangUtils::isChinese() { return isChineseLanguage(lang()); }

const std::string& LangUtils::localizedText(LangID langID) {
  static const std::string empty;
  const State& current = state();
  const auto& dict = isChineseLanguage(current.lang) ? current.cnDict : current.enDict;
  const auto found = dict->find(langID);
  if (found != dict->end()) return found->second;
  Logger::LogErrorFormat("LangUtils.localizedText langID: {0} not in the table", static_cast<int>(langID));
  return empty;
}
