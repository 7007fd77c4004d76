#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lang/lang_utils.h"
#include "ground/log_capture.h"

namespace {

struct EnvCase {
  std::map<std::string, std::string> env;
  SystemLanguage want;
};

EnvLookup lookupIn(const std::map<std::string, std::string>& env) {
  return [&env](const char* name) -> std::optional<std::string> {
    const auto found = env.find(name);
    if (found == env.end()) return std::nullopt;
    return found->second;
  };
}

TEST(SystemLanguage, LocaleVariablesInPosixPrecedence) {
  using enum SystemLanguage;
  const EnvCase cases[] = {
      {{}, Unknown},
      {{{"LANG", "zh_CN.UTF-8"}}, ChineseSimplified},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, ChineseTraditional},
      {{{"LC_MESSAGES", "zh_TW.UTF-8"}, {"LC_ALL", "en_GB"}}, English},
      {{{"LC_ALL", "en_GB"}, {"LANGUAGE", "zh_HK:en"}}, ChineseTraditional},
      // An empty variable counts as unset, and so does an empty list entry.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ja_JP.UTF-8"}}, Japanese},
      {{{"LANGUAGE", ":zh:en"}, {"LANG", "en_US"}}, Chinese},
      {{{"LANG", "C"}}, Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(systemLanguage(lookupIn(c.env)), c.want) << ::testing::PrintToString(c.env);
  }
}

TEST(SystemLanguage, LocaleNames) {
  using enum SystemLanguage;
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh", Chinese},          {"zh_CN.UTF-8", ChineseSimplified}, {"zh-Hans", ChineseSimplified},
      {"zh_SG", ChineseSimplified}, {"zh_TW.Big5", ChineseTraditional}, {"zh_Hant_TW", ChineseTraditional},
      {"ZH_hk", ChineseTraditional}, {"en_US@euro", English},      {"ko_KR.UTF-8", Korean},
      {"de_DE", Other},         {"POSIX", Unknown},                 {"", Unknown},
  };
  for (const auto& [locale, want] : cases) EXPECT_EQ(languageOfLocale(locale), want) << locale;
}

class LangUtilsTest : public ::testing::Test {
 protected:
  void use(SystemLanguage lang) {
    LangUtils::SetLanguageSource([lang] { return lang; });
    LangUtils::destroy();
  }
  void TearDown() override {
    LangUtils::SetLanguageSource({});
    LangUtils::destroy();
  }
};

struct Row {
  LangID id;
  int value;
  const char* zh;
  const char* en;
};

// The table as the game shows it; the values are what screens store.
const Row kTable[] = {
    {LangID::none, 0, "", ""},
    {LangID::privacy_policy, 1, "选择开始游戏，代表您已阅读并同意隐私政策和用户协议", "By choosing Accept, I agree with the Privacy Policy and Terms of Service."},
    {LangID::waiting, 2, "等待中。。。", "waiting..."},
    {LangID::guide_step_1, 6, "移动用来瞄准，\n松手发射，\n相同的数字可以合成", "Move to aim.\nLet go to shoot.\nThe same numbers can be merged."},
    {LangID::guide_step_2, 7, "你可以射击任何数字，\n小数可以打大数，\n灵活使用可以产生意想不到合成效果。", "You can shoot any number\nThe small numbers can shoot large numbers\nFair use will surprise you"},
    {LangID::guide_step_3, 8, "砖块可以打掉任何方块", "A brick can knock out any block"},
    {LangID::guide_step_4, 9, "砖块可以打掉任何数字块", "The brick can knock out any number block"},
    {LangID::setting_home, 1001, "主界面", "Home"},
    {LangID::setting_restart, 1002, "重开一局", "Restart"},
    {LangID::setting_privacy, 1003, "隐私政策", "Privacy Policy"},
    {LangID::setting_continue, 1004, "继续", "Continue"},
    {LangID::setting_sound_on, 1005, "音效：开", "Sound: On"},
    {LangID::setting_sound_off, 1006, "音效：关", "Sound: Off"},
    {LangID::got_merge, 1010, "恭喜，合成了", "Your merge"},
    {LangID::got_desc, 1011, "获得奖励", "Your reward"},
    {LangID::got_btn, 1012, "获得", "Claim"},
    {LangID::got_desc_new, 1013, "你消除了", "You destroyed"},
    {LangID::got_question, 1014, "问号方块", "Question block"},
    {LangID::end_score_best, 1020, "最高分", "Best"},
    {LangID::end_revive, 1021, "继续", "Revive"},
    {LangID::end_title, 1022, "游戏结束", "Game over"},
    {LangID::coin_num, 1040, "当前金币数量", "Coin"},
    {LangID::prepare_title, 1060, "目标", "Goal"},
    {LangID::prepare_desc, 1061, "在墙到达红线前，尽可能多的合成出大的数字，比如：2048，4096，1M，并且获得更高的分数", "Before the wall reaches the red line, merge as many large numbers as possible, such as 2048, 4096, 1M, and get a higher score."},
    {LangID::prepare_tap, 1062, "点击继续", "Tap to continue"},
    {LangID::save_failing, 1080, "暂时无法保存进度", "Progress cannot be saved right now"},
    {LangID::save_unread, 1081, "无法打开你保存的游戏，它仍被保留。本次游戏不会保存。",
     "Your saved game could not be opened; it is kept. Playing without saving."},
    {LangID::chain_count, 1090, "连锁 ×{0}", "Chain ×{0}"},
    {LangID::reward_brick, 1100, "砖块", "Brick"},
    {LangID::reward_bomb, 1101, "炸弹", "Bomb"},
    {LangID::reward_horizontal, 1102, "横消", "Row clear"},
    {LangID::reward_vertical, 1103, "竖消", "Column clear"},
    {LangID::reward_clear, 1104, "全消", "Clear all"},
    {LangID::reward_block, 1105, "实砖", "Stone"},
    {LangID::reward_double, 1106, "双倍", "Double"},
    {LangID::reward_coins, 1107, "金币{0}", "Coins {0}"},
    {LangID::page_loading, 2001, "加载中…", "Loading…"},
    {LangID::page_turn, 2002, "请竖屏游戏", "Turn the screen upright to play."},
    {LangID::page_no_webgl, 2003, "此浏览器不支持 WebGL 2，游戏无法启动。", "This browser has no WebGL 2; the game cannot start."},
    {LangID::page_other_tab, 2004, "游戏已在另一个标签页中打开。请先关闭那个标签页。",
     "The game is open in another tab. Close it there to play here."},
    {LangID::page_stopped, 2005, "游戏已停止：", "The game stopped: "},
    {LangID::page_download, 2006, "游戏无法下载。", "The game could not be downloaded."},
    {LangID::page_description, 2007, "把数字方块抛进墙里，相同的数字会合并。", "Lob numbered blocks into a wall; equal numbers merge."},
};

// A key whose text is missing in some language would show nothing there: every row has
// every language (only `none` is empty), each row once, in identifier order.
TEST(LangTable, EveryKeyHasEveryLanguage) {
  const auto table = langTable();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(table.front().langID, LangID::none);
  for (const std::string_view text : table.front().texts) EXPECT_EQ(text, "");
  for (size_t i = 1; i < table.size(); ++i) {
    const LangDef& row = table[i];
    EXPECT_LT(table[i - 1].langID, row.langID) << "row " << i << " out of order or twice";
    for (size_t column = 0; column < kLanguageCount; ++column)
      EXPECT_FALSE(row.texts[column].empty()) << static_cast<int>(row.langID) << " has no " << kLanguages[column].code;
  }
  EXPECT_EQ(table.size(), std::size(kTable)) << "a row of the table is not pinned below";
}

// Each language is named once, a device language finds its column by its code, and one
// without a column reads the fallback's.
TEST(LangTable, LanguagesByCode) {
  for (size_t i = 0; i < kLanguageCount; ++i) {
    EXPECT_EQ(LanguageColumn(kLanguages[i].code), i);
    EXPECT_FALSE(kLanguages[i].fontLang.empty()) << kLanguages[i].code;
  }
  EXPECT_EQ(kLanguages[kFallbackLanguage].code, "en");
  for (const char* none : {"", "xx", "ZH", "zh_CN"}) EXPECT_EQ(LanguageColumn(none), kFallbackLanguage) << none;
}

TEST_F(LangUtilsTest, EveryRowInBothLanguages) {
  // Traditional Chinese reads the simplified-script texts; Korean reads English.
  for (const auto lang : {SystemLanguage::ChineseTraditional, SystemLanguage::Korean}) {
    use(lang);
    const bool chinese = lang == SystemLanguage::ChineseTraditional;
    EXPECT_EQ(LangUtils::isChinese(), chinese);
    EXPECT_EQ(LangUtils::lang(), lang);
    EXPECT_EQ(LangUtils::language().code, chinese ? "zh" : "en");
    for (const Row& row : kTable) {
      EXPECT_EQ(static_cast<int>(row.id), row.value);
      EXPECT_EQ(LangUtils::localizedText(row.id), chinese ? row.zh : row.en) << row.value;
    }
  }
}

TEST_F(LangUtilsTest, OnlyChineseLanguagesShowChinese) {
  using enum SystemLanguage;
  const std::pair<SystemLanguage, const char*> cases[] = {
      {Chinese, "主界面"}, {ChineseSimplified, "主界面"}, {ChineseTraditional, "主界面"}, {English, "Home"},
      {Japanese, "Home"},  {Korean, "Home"},          {Other, "Home"},              {Unknown, "Home"},
  };
  for (const auto& [lang, want] : cases) {
    use(lang);
    EXPECT_EQ(LangUtils::localizedText(LangID::setting_home), want);
    EXPECT_EQ(LangUtils::localizedText(LangID::none), "");
  }
}

TEST_F(LangUtilsTest, NumberOutsideTheTableIsEmptyAndLogged) {
  use(SystemLanguage::English);
  LogCapture log;
  EXPECT_EQ(LangUtils::localizedText(static_cast<LangID>(3)), "");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("langID: 3"), std::string::npos);
}

TEST_F(LangUtilsTest, LanguageIsReadOncePerProcess) {
  int reads = 0;
  LangUtils::SetLanguageSource([&reads] {
    ++reads;
    return SystemLanguage::English;
  });
  LangUtils::destroy();
  LangUtils::localizedText(LangID::got_btn);
  LangUtils::isChinese();
  LangUtils::localizedText(LangID::got_desc);
  EXPECT_EQ(reads, 1);
}

}  // namespace
