#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
};

// One row of the text table; "\n" in a text is a line break.
struct LangDef {
  LangID langID;
  std::string cn;
  std::string en;
};

// Every row of the text table, in identifier order.
std::vector<LangDef> langTable();
