#include "rules/block_catalogue.h"

#include <array>
#include <map>
#include <vector>

#include "rules/xm_utils.h"

namespace {

constexpr int kNone = Def::BLOCK_CELL_NONE;

bool isBrick(int target) { return target == Def::BLOCK_TYPE_BRICK || target == Def::BLOCK_TYPE_BLOCK; }

// A brick knocks out what it meets; a stone (real brick) throws it back.
XMFType brickHit(int target) {
  switch (target) {
    case Def::BLOCK_TYPE_COIN: return XMFType::ELIMATE_COIN;
    case Def::BLOCK_TYPE_QUESTION: return XMFType::ELIMATE_QUESTION;
    case Def::BLOCK_TYPE_BRICK: return XMFType::ELIMATE_BRICK;
    case Def::BLOCK_TYPE_BLOCK: return XMFType::REBOUND;
    default: return XMFType::ELIMATE_NOR;
  }
}
XMFType bombHit(int /*target*/) { return XMFType::BOMB; }
XMFType horizontalHit(int target) {
  return target == Def::BLOCK_TYPE_BLOCK ? XMFType::REBOUND : XMFType::HORIZENTAL;
}
XMFType verticalHit(int target) { return target == Def::BLOCK_TYPE_BLOCK ? XMFType::REBOUND : XMFType::VERTICAL; }
XMFType clearHit(int /*target*/) { return XMFType::CLEAR; }
// A double raises a number; it takes a coin or a question and bounces off bricks.
XMFType doubleHit(int target) {
  if (target == kNone) return XMFType::ELIMATE_EMPTY;
  if (target == Def::BLOCK_TYPE_COIN) return XMFType::ELIMATE_COIN;
  if (target == Def::BLOCK_TYPE_QUESTION) return XMFType::ELIMATE_QUESTION;
  if (isBrick(target)) return XMFType::REBOUND;
  return XMFType::DOUBLE_NOR;
}

// A number (or a code that is never fired) lands: it merges with its equal, kicks the
// rest up, drops into a gap, and bounces off bricks.
XMFType numberHit(int fired, int target) {
  if (target == kNone) return XMFType::KICK_EMPTY;
  if (target == Def::BLOCK_TYPE_COIN) return XMFType::KICK_COIN;
  if (target == Def::BLOCK_TYPE_QUESTION) return XMFType::KICK_QUESTION;
  if (isBrick(target)) return XMFType::REBOUND;
  if (XMUtils::IsNor(fired) && target == fired) return XMFType::MERGE;
  return XMFType::KICK_NOR;
}

constexpr std::uint8_t kBoth = kOnWall | kInFire;

constexpr std::array<BlockKind, 9> kKinds{{
    {.code = Def::BLOCK_TYPE_COIN, .label = "c", .desc = "U", .color = {0.87f, 0.11f, 0.11f, 1}, .picture = "coin",
     .rewardPicture = "coin", .nameText = 1107, .stands = kOnWall, .collect = Collect::Coins, .grant = Grant::Coins,
     .drawOdds = 5, .earnedBy = -1, .hit = nullptr},
    {.code = Def::BLOCK_TYPE_QUESTION, .label = "?", .desc = "U", .color = {0.36f, 0.24f, 0.66f, 1},
     .picture = "question", .rewardPicture = "", .nameText = 0, .stands = kOnWall, .collect = Collect::RewardDraw,
     .grant = Grant::None, .drawOdds = 0, .earnedBy = -1, .hit = nullptr},
    {.code = Def::BLOCK_TYPE_BRICK, .label = "b", .desc = "b", .color = {0, 0, 0, 1}, .picture = "brick",
     .rewardPicture = "block_10003", .nameText = 1100, .stands = kBoth, .collect = Collect::Nothing,
     .grant = Grant::FireQueue, .drawOdds = 19, .earnedBy = Def::BLOCK_BRICK_VALUE, .hit = brickHit},
    {.code = Def::BLOCK_TYPE_BOMB, .label = "TNT", .desc = "TNT", .color = {0.87f, 0.11f, 0.11f, 1}, .picture = "bomb",
     .rewardPicture = "block_10101", .nameText = 1101, .stands = kInFire, .collect = Collect::Nothing,
     .grant = Grant::Prop, .drawOdds = 19, .earnedBy = Def::BLOCK_BOMB_VALUE, .hit = bombHit},
    {.code = Def::BLOCK_TYPE_HORIZONTAL, .label = "-", .desc = "H", .color = {0, 0, 0, 1}, .picture = "horizontal",
     .rewardPicture = "block_10102", .nameText = 1102, .stands = kInFire, .collect = Collect::Nothing,
     .grant = Grant::Prop, .drawOdds = 19, .earnedBy = Def::BLOCK_HV_VALUE, .hit = horizontalHit},
    {.code = Def::BLOCK_TYPE_VERTICAL, .label = "I", .desc = "V", .color = {0, 0, 0, 1}, .picture = "vertical",
     .rewardPicture = "block_10103", .nameText = 1103, .stands = kInFire, .collect = Collect::Nothing,
     .grant = Grant::Prop, .drawOdds = 19, .earnedBy = Def::BLOCK_HV_VALUE, .hit = verticalHit},
    // No picture: the clear block shows its label.
    {.code = Def::BLOCK_TYPE_CLEAR, .label = "X", .desc = "U", .color = {0, 0, 0, 1}, .picture = "",
     .rewardPicture = "block_10104", .nameText = 1104, .stands = kInFire, .collect = Collect::Nothing,
     .grant = Grant::FireQueue, .drawOdds = 0, .earnedBy = -1, .hit = clearHit},
    // The stone: announced when a 2048 breaks them, never granted.
    {.code = Def::BLOCK_TYPE_BLOCK, .label = "B", .desc = "B", .color = {0, 0, 0, 1}, .picture = "real_brick",
     .rewardPicture = "block_10105", .nameText = 1105, .stands = kOnWall, .collect = Collect::Nothing,
     .grant = Grant::Notice, .drawOdds = 0, .earnedBy = -1, .hit = nullptr},
    {.code = Def::BLOCK_TYPE_DOUBLE, .label = "D", .desc = "D", .color = {0, 0, 0, 1}, .picture = "double",
     .rewardPicture = "block_10106", .nameText = 1106, .stands = kInFire, .collect = Collect::Nothing,
     .grant = Grant::FireQueue, .drawOdds = 19, .earnedBy = -1, .hit = doubleHit},
}};

constexpr std::array<HitRow, 16> kHits{{
    {XMFType::MERGE, "MERGE", HitShow::MergeKick, HitSound::Merge, HitEarn::Score},
    {XMFType::KICK_NOR, "KICK_NOR", HitShow::MergeKick, HitSound::Kick, HitEarn::Nothing},
    {XMFType::KICK_EMPTY, "KICK_EMPTY", HitShow::MergeKick, HitSound::Kick, HitEarn::Nothing},
    {XMFType::KICK_COIN, "KICK_COIN", HitShow::MergeKick, HitSound::Kick, HitEarn::Coin},
    {XMFType::KICK_QUESTION, "KICK_QUESTION", HitShow::MergeKick, HitSound::Kick, HitEarn::Question},
    {XMFType::ELIMATE_NOR, "ELIMATE_NOR", HitShow::Remove, HitSound::Kick, HitEarn::Removed},
    {XMFType::DOUBLE_NOR, "DOUBLE_NOR", HitShow::Double, HitSound::Merge, HitEarn::Double},
    {XMFType::ELIMATE_EMPTY, "ELIMATE_EMPTY", HitShow::Remove, HitSound::Kick, HitEarn::Removed},
    {XMFType::ELIMATE_COIN, "ELIMATE_COIN", HitShow::Remove, HitSound::Kick, HitEarn::Removed},
    {XMFType::ELIMATE_QUESTION, "ELIMATE_QUESTION", HitShow::Remove, HitSound::Kick, HitEarn::Removed},
    {XMFType::ELIMATE_BRICK, "ELIMATE_BRICK", HitShow::RemoveBrick, HitSound::Kick, HitEarn::Nothing},
    {XMFType::REBOUND, "REBOUND", HitShow::Rebound, HitSound::Kick, HitEarn::Nothing},
    {XMFType::BOMB, "BOMB", HitShow::Remove, HitSound::Bomb, HitEarn::Removed},
    {XMFType::HORIZENTAL, "HORIZENTAL", HitShow::Remove, HitSound::Line, HitEarn::Removed},
    {XMFType::VERTICAL, "VERTICAL", HitShow::Remove, HitSound::Line, HitEarn::Removed},
    {XMFType::CLEAR, "CLEAR", HitShow::Remove, HitSound::Clear, HitEarn::Removed},
}};

constexpr bool hitsInOrder() {
  for (std::size_t i = 0; i < kHits.size(); ++i)
    if (static_cast<std::size_t>(kHits[i].kind) != i) return false;
  return true;
}
static_assert(hitsInOrder(), "the hit rows are indexed by their kind");

}  // namespace

std::span<const BlockKind> BlockKinds() { return kKinds; }

const BlockKind* FindBlockKind(int code) {
  for (const BlockKind& k : kKinds)
    if (k.code == code) return &k;
  return nullptr;
}

XMFType HitKindOf(int fired, int target) {
  const BlockKind* kind = FindBlockKind(fired);
  if (kind && kind->hit) return kind->hit(target);
  return numberHit(fired, target);
}

std::span<const BlockKind* const> EarnedBy(int value) {
  // Built once: value -> its kinds, in row order.
  static const std::map<int, std::vector<const BlockKind*>> byValue = [] {
    std::map<int, std::vector<const BlockKind*>> out;
    for (const BlockKind& k : kKinds)
      if (k.earnedBy >= 0) out[k.earnedBy].push_back(&k);
    return out;
  }();
  const auto it = byValue.find(value);
  if (it == byValue.end()) return {};
  return it->second;
}

std::span<const HitRow> HitRows() { return kHits; }

const HitRow& HitRowOf(XMFType kind) {
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(kind));
  return i < kHits.size() ? kHits[i] : kHits[static_cast<std::size_t>(XMFType::REBOUND)];
}
