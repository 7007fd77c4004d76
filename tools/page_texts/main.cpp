// page-texts FILE: writes the game's text table as the browser's page build reads it, as
// JSON: the page's own texts (the page_* rows) for every language, keyed as the page
// names them, and every text the game shows, in every language, which the page's cut-down
// font must cover:
//   {"fallback": "en", "page": {"zh": {"loading": ...}, "en": {...}}, "game": ["...", ...]}
// web/stamp_page.py writes the page texts into the page and its manifests, and
// web/font_subset.py keeps the glyphs of the game's texts.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "lang/lang_id.h"

namespace {

// The page's names of its texts (web/index.html, and "description" in the manifest).
struct PageKey {
  LangID id;
  const char* key;
};
constexpr PageKey kPageKeys[] = {
    {LangID::page_loading, "loading"},   {LangID::page_turn, "turn"},         {LangID::page_no_webgl, "noWebgl"},
    {LangID::page_other_tab, "otherTab"}, {LangID::page_stopped, "stopped"}, {LangID::page_download, "download"},
    {LangID::page_description, "description"},
};

const LangDef* rowOf(LangID id) {
  for (const LangDef& row : langTable())
    if (row.langID == id) return &row;
  return nullptr;
}

// Empty when a text the page names has no row.
nlohmann::ordered_json texts() {
  for (const PageKey& k : kPageKeys)
    if (!rowOf(k.id)) {
      std::fprintf(stderr, "page-texts: the page's \"%s\" (%d) has no row in the text table\n", k.key,
                   static_cast<int>(k.id));
      return {};
    }
  nlohmann::ordered_json out;
  out["fallback"] = std::string(kLanguages[kFallbackLanguage].code);
  nlohmann::ordered_json page = nlohmann::ordered_json::object();
  for (std::size_t column = 0; column < kLanguageCount; ++column) {
    nlohmann::ordered_json one = nlohmann::ordered_json::object();
    for (const PageKey& k : kPageKeys) one[k.key] = std::string(rowOf(k.id)->texts[column]);
    page[std::string(kLanguages[column].code)] = one;
  }
  out["page"] = page;
  nlohmann::ordered_json game = nlohmann::ordered_json::array();
  for (const LangDef& row : langTable())
    if (!IsPageText(row.langID))
      for (const std::string_view text : row.texts) game.push_back(std::string(text));
  out["game"] = game;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page-texts FILE.json\n");
    return 2;
  }
  const nlohmann::ordered_json json = texts();
  if (json.is_null()) return 1;
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << json.dump(1) << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "page-texts: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
