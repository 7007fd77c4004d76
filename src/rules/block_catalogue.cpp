#include "rules/block_catalogue.h"

#include <array>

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

// code, label, desc, colour, picture, reward picture, name (LangID), stands, collect,
// grant, hit.
constexpr std::array<BlockKind, 9> kKinds{{
    {Def::BLOCK_TYPE_COIN, "c", "U", {0.87f, 0.11f, 0.11f, 1}, "coin", "coin", 1107, kOnWall, Collect::Coins,
     Grant::Coins, nullptr},
    {Def::BLOCK_TYPE_QUESTION, "?", "U", {0.36f, 0.24f, 0.66f, 1}, "question", "", 0, kOnWall,
     Collect::RewardDraw, Grant::None, nullptr},
    {Def::BLOCK_TYPE_BRICK, "b", "b", {0, 0, 0, 1}, "brick", "block_10003", 1100, kBoth, Collect::Nothing,
     Grant::FireQueue, brickHit},
    {Def::BLOCK_TYPE_BOMB, "TNT", "TNT", {0.87f, 0.11f, 0.11f, 1}, "bomb", "block_10101", 1101, kInFire,
     Collect::Nothing, Grant::Prop, bombHit},
    {Def::BLOCK_TYPE_HORIZONTAL, "-", "H", {0, 0, 0, 1}, "horizontal", "block_10102", 1102, kInFire,
     Collect::Nothing, Grant::Prop, horizontalHit},
    {Def::BLOCK_TYPE_VERTICAL, "I", "V", {0, 0, 0, 1}, "vertical", "block_10103", 1103, kInFire,
     Collect::Nothing, Grant::Prop, verticalHit},
    {Def::BLOCK_TYPE_CLEAR, "X", "U", {0, 0, 0, 1}, "", "block_10104", 1104, kInFire, Collect::Nothing,
     Grant::FireQueue, clearHit},
    {Def::BLOCK_TYPE_BLOCK, "B", "B", {0, 0, 0, 1}, "real_brick", "block_10105", 1105, kOnWall,
     Collect::Nothing, Grant::Notice, nullptr},
    {Def::BLOCK_TYPE_DOUBLE, "D", "D", {0, 0, 0, 1}, "double", "block_10106", 1106, kInFire, Collect::Nothing,
     Grant::FireQueue, doubleHit},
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

std::span<const HitRow> HitRows() { return kHits; }

const HitRow& HitRowOf(XMFType kind) {
  const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(kind));
  return i < kHits.size() ? kHits[i] : kHits[static_cast<std::size_t>(XMFType::REBOUND)];
}
