// page-texts and web/stamp_page.py: the page and its manifests carry the text table's
// page rows for every language, and the page's font is asked for every game text.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "lang/lang_id.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& cmd) {
  const int rc = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string textOf(LangID id, std::size_t column) {
  for (const LangDef& row : langTable())
    if (row.langID == id) return std::string(row.texts[column]);
  return "(no row)";
}

}  // namespace

TEST(PageTexts, ThePageAndAManifestPerLanguageCarryTheTable) {
  const fs::path out = fs::temp_directory_path() / ("mw_page_texts_" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  ASSERT_EQ(run(std::string("'") + PAGE_TEXTS_BINARY + "' '" + (out / "page-texts.json").string() + "'"), 0);
  for (const char* built : {"mergewall.js", "mergewall.wasm", "mergewall.data", "icon-192.png", "icon-512.png",
                            "icon-maskable-512.png"})
    std::ofstream(out / built) << built;
  ASSERT_EQ(run("python3 '" WEB_SOURCE_DIR "/stamp_page.py' '" WEB_SOURCE_DIR "' '" + out.string() + "'"), 0);

  const std::string page = read(out / "index.html");
  EXPECT_EQ(page.find("@MW_"), std::string::npos) << "a placeholder is left";
  const auto texts = nlohmann::json::parse(read(out / "page-texts.json"));
  EXPECT_EQ(texts["fallback"], kLanguages[kFallbackLanguage].code);
  for (std::size_t column = 0; column < kLanguageCount; ++column) {
    const std::string code(kLanguages[column].code);
    SCOPED_TRACE(code);
    EXPECT_NE(page.find(textOf(LangID::page_other_tab, column)), std::string::npos);
    EXPECT_EQ(texts["page"][code]["turn"], textOf(LangID::page_turn, column));
    const fs::path name = column == kFallbackLanguage ? "manifest.webmanifest" : "manifest." + code + ".webmanifest";
    const auto manifest = nlohmann::json::parse(read(out / name), nullptr, false);
    ASSERT_FALSE(manifest.is_discarded()) << name;
    EXPECT_EQ(manifest["lang"], code);
    EXPECT_EQ(manifest["description"], textOf(LangID::page_description, column));
  }
  // The font covers what the game draws, and nothing only the page shows.
  const std::string game = texts["game"].dump();
  EXPECT_NE(game.find(textOf(LangID::got_btn, 0)), std::string::npos);
  EXPECT_EQ(game.find(textOf(LangID::page_other_tab, 0)), std::string::npos);
  fs::remove_all(out);
}
