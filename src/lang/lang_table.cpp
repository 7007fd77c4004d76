#include "lang/lang_id.h"

namespace {

// One column per language, in the order of kLanguages: Chinese, English.
constexpr LangDef kTable[] = {
    {LangID::none, {"", ""}},
    {LangID::privacy_policy, {"选择开始游戏，代表您已阅读并同意隐私政策和用户协议", "By choosing Accept, I agree with the Privacy Policy and Terms of Service."}},
    {LangID::waiting, {"等待中。。。", "waiting..."}},
    {LangID::guide_step_1, {"移动用来瞄准，\n松手发射，\n相同的数字可以合成", "Move to aim.\nLet go to shoot.\nThe same numbers can be merged."}},
    {LangID::guide_step_2, {"你可以射击任何数字，\n小数可以打大数，\n灵活使用可以产生意想不到合成效果。", "You can shoot any number\nThe small numbers can shoot large numbers\nFair use will surprise you"}},
    {LangID::guide_step_3, {"砖块可以打掉任何方块", "A brick can knock out any block"}},
    {LangID::guide_step_4, {"砖块可以打掉任何数字块", "The brick can knock out any number block"}},
    {LangID::setting_home, {"主界面", "Home"}},
    {LangID::setting_restart, {"重开一局", "Restart"}},
    {LangID::setting_privacy, {"隐私政策", "Privacy Policy"}},
    {LangID::setting_continue, {"继续", "Continue"}},
    {LangID::setting_sound_on, {"音效：开", "Sound: On"}},
    {LangID::setting_sound_off, {"音效：关", "Sound: Off"}},
    {LangID::got_merge, {"恭喜，合成了", "Your merge"}},
    {LangID::got_desc, {"获得奖励", "Your reward"}},
    {LangID::got_btn, {"获得", "Claim"}},
    {LangID::got_desc_new, {"你消除了", "You destroyed"}},
    {LangID::got_question, {"问号方块", "Question block"}},
    {LangID::end_score_best, {"最高分", "Best"}},
    {LangID::end_revive, {"继续", "Revive"}},
    {LangID::end_title, {"游戏结束", "Game over"}},
    {LangID::coin_num, {"当前金币数量", "Coin"}},
    {LangID::prepare_title, {"目标", "Goal"}},
    {LangID::prepare_desc, {"在墙到达红线前，尽可能多的合成出大的数字，比如：2048，4096，1M，并且获得更高的分数", "Before the wall reaches the red line, merge as many large numbers as possible, such as 2048, 4096, 1M, and get a higher score."}},
    {LangID::prepare_tap, {"点击继续", "Tap to continue"}},
    {LangID::save_failing, {"暂时无法保存进度", "Progress cannot be saved right now"}},
    {LangID::save_unread, {"无法打开你保存的游戏，它仍被保留。本次游戏不会保存。", "Your saved game could not be opened; it is kept. Playing without saving."}},
    {LangID::chain_count, {"连锁 ×{0}", "Chain ×{0}"}},
    {LangID::reward_brick, {"砖块", "Brick"}},
    {LangID::reward_bomb, {"炸弹", "Bomb"}},
    {LangID::reward_horizontal, {"横消", "Row clear"}},
    {LangID::reward_vertical, {"竖消", "Column clear"}},
    {LangID::reward_clear, {"全消", "Clear all"}},
    {LangID::reward_block, {"实砖", "Stone"}},
    {LangID::reward_double, {"双倍", "Double"}},
    {LangID::reward_coins, {"金币{0}", "Coins {0}"}},
    {LangID::page_loading, {"加载中…", "Loading…"}},
    {LangID::page_turn, {"请竖屏游戏", "Turn the screen upright to play."}},
    {LangID::page_no_webgl, {"此浏览器不支持 WebGL 2，游戏无法启动。", "This browser has no WebGL 2; the game cannot start."}},
    {LangID::page_other_tab, {"游戏已在另一个标签页中打开。请先关闭那个标签页。", "The game is open in another tab. Close it there to play here."}},
    {LangID::page_stopped, {"游戏已停止：", "The game stopped: "}},
    {LangID::page_download, {"游戏无法下载。", "The game could not be downloaded."}},
    {LangID::page_description, {"把数字方块抛进墙里，相同的数字会合并。", "Lob numbered blocks into a wall; equal numbers merge."}},
};

}  // namespace

std::span<const LangDef> langTable() { return kTable; }
