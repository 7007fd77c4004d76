#pragma once
#include <cstdint>
#include <span>

#include "rules/def.h"
#include "rules/xm_types.h"

// The catalogue of blocks: one row per special kind (the numbers 2 ... 1m are the
// colour table's), and one row per kind of hit. Every reader of a kind's traits (the
// hit resolution, what a hit earns, the wall's effect and sound, the faces, the reward
// dialog, the saved-game check, the headless player's checks) reads them here, so a new
// special block is a row in each table plus the behaviour that is its own.

// What taking the block off the wall earns.
enum class Collect : std::uint8_t { Nothing, Coins, RewardDraw };
// What the block does as a reward: its coins; into the fire queue; into the fire queue
// with a doubled claim kept in stock (a prop); only announced (nothing to claim).
enum class Grant : std::uint8_t { None, Coins, FireQueue, Prop, Notice };

// Where a saved game may hold the block (the load check drops any other code).
enum Stands : std::uint8_t { kOnWall = 1, kInFire = 2 };

struct BlockKind {
  int code;               // Def::BLOCK_TYPE_*, the number stored in the saved game
  const char* label;      // printed on its faces when it has no picture
  const char* desc;       // its letter in the grid's log lines
  RGBA color;             // body colour
  const char* picture;    // the picture on its faces; "" for none (the label shows)
  const char* rewardPicture;  // the reward dialog's picture; "" for a block that is no reward
  std::int32_t nameText;  // its name in the reward dialog, a LangID value (fixed numbers); 0 for none
  std::uint8_t stands;    // Stands bits
  Collect collect;
  Grant grant;
  int drawOdds;  // its odds in a question block's draw (of 100); 0: never drawn
  // The merged value (Def::BLOCK_*_VALUE) that earns it as a reward; -1 for none. Kinds
  // earned by the same value share it by an even draw, in row order.
  int earnedBy;
  // What it does, fired, to the content of the cell it meets (XMGrid::CELL_NONE for an
  // empty one); nullptr for a block that is never fired.
  XMFType (*hit)(int target);
};

// Every special block, in code order.
std::span<const BlockKind> BlockKinds();
// The row of a code; nullptr for a number, an empty cell or an unknown code.
const BlockKind* FindBlockKind(int code);
// The reward blocks a merge to `value` earns, in row order (empty for most values).
std::span<const BlockKind* const> EarnedBy(int value);

// What a fired block of type `fired` does to a cell holding `target`: the one place the
// hit's kind is decided (a number, or a code never fired, kicks, merges or rebounds).
XMFType HitKindOf(int fired, int target);

// How the wall shows a hit before its chain replays.
enum class HitShow : std::uint8_t { MergeKick, Double, Remove, RemoveBrick, Rebound };
// The sound of the landing (the wall plays it; the merge sound counts up within a shot).
enum class HitSound : std::uint8_t { Kick, Merge, Bomb, Line, Clear };
// What the hit itself earns before its chain: the landing value's score, the kicked coin,
// the kicked question's draw, a double's raised value and what it removed, or what the
// hit removed.
enum class HitEarn : std::uint8_t { Nothing, Score, Coin, Question, Double, Removed };

struct HitRow {
  XMFType kind;
  const char* name;  // as written in the code ("HORIZENTAL")
  HitShow show;
  HitSound sound;
  HitEarn earn;
};

// Every kind of hit, in XMFType order.
std::span<const HitRow> HitRows();
// The row of a kind; a rebound's row for a value outside the enumeration.
const HitRow& HitRowOf(XMFType kind);
