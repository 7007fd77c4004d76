#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "lang/languages.h"

// Text identifiers. Screen components store them as numbers, so every value is fixed.
enum class LangID : std::int32_t {
  none = 0,
  privacy_policy = 1,
  waiting = 2,
  guide_step_1 = 6,
  guide_step_2 = 7,
  guide_step_3 = 8,
  guide_step_4 = 9,
  setting_home = 1001,
  setting_restart = 1002,
  setting_privacy = 1003,
  setting_continue = 1004,
  setting_sound_on = 1005,
  setting_sound_off = 1006,
  got_merge = 1010,
  got_desc = 1011,
  got_btn = 1012,
  got_desc_new = 1013,
  got_question = 1014,
  end_score_best = 1020,
  end_revive = 1021,
  end_title = 1022,
  coin_num = 1040,
  prepare_title = 1060,
  prepare_desc = 1061,
  prepare_tap = 1062,
  save_failing = 1080,
  save_unread = 1081,
  chain_count = 1090,
  // The reward dialog's names of reward blocks; "{0}" is the question block's coins.
  reward_brick = 1100,
  reward_bomb = 1101,
  reward_horizontal = 1102,
  reward_vertical = 1103,
  reward_clear = 1104,
  reward_block = 1105,
  reward_double = 1106,
  reward_coins = 1107,
  // The browser page's own texts, shown before the game runs (written into the page at
  // build time, tools/page_texts); the game never shows them.
  page_loading = 2001,
  page_turn = 2002,
  page_no_webgl = 2003,
  page_other_tab = 2004,
  page_stopped = 2005,
  page_download = 2006,
  page_description = 2007,  // the installed app's, in its manifest
};

// One row of the text table: its text in each language, in the order of kLanguages;
// "\n" in a text is a line break.
struct LangDef {
  LangID langID;
  std::array<std::string_view, kLanguageCount> texts;
};

// Every row of the text table, in identifier order.
std::span<const LangDef> langTable();

// The browser page's own texts (page_*, the last rows), which the game's font need not
// cover.
constexpr bool IsPageText(LangID id) { return id >= LangID::page_loading; }
