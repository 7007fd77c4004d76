#pragma once
#include <map>
#include <string>

#include "rules/rand_percent.h"

// An RGBA colour, four floats from 0 to 1.
struct RGBA {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const RGBA&) const = default;
};

// One entry of the colour table: what a block of one type looks like.
struct BlockColor {
  std::string name;  // the label printed on the block's faces
  RGBA color;        // body colour
  RGBA labelColor;   // label text colour
  bool outline = false;  // the label uses the outlined font material
};

// Game-wide constants, the block codes and the colour table (whose special entries are
// the block catalogue's, rules/block_catalogue.h). The tables are built on first use and
// never change afterwards.
struct Def {
  static constexpr int BLOCK_CELL_NONE = -1;
  static constexpr int BLOCK_TYPE_NOR_MIN = 0;
  static constexpr int BLOCK_TYPE_NOR_MAX = 11;
  static constexpr int BLOCK_TYPE_COIN = 10001;
  static constexpr int BLOCK_TYPE_QUESTION = 10002;
  static constexpr int BLOCK_TYPE_BRICK = 10003;
  static constexpr int BLOCK_TYPE_BOMB = 10101;
  static constexpr int BLOCK_TYPE_HORIZONTAL = 10102;
  static constexpr int BLOCK_TYPE_VERTICAL = 10103;
  static constexpr int BLOCK_TYPE_CLEAR = 10104;
  static constexpr int BLOCK_TYPE_BLOCK = 10105;
  static constexpr int BLOCK_TYPE_DOUBLE = 10106;

  static constexpr int GRID_WIDTH = 6;
  static constexpr int GRID_HEIGHT = 9;
  static constexpr int GRID_SIZE = 54;
  // The edge of every block in scene units, the one value of the wall's, the aim
  // target's and the session's blockSize.
  static constexpr float BLOCK_SIZE = 0.45f;
  static constexpr float CELL_SIZE = 0.465f;
  static constexpr bool AIMING_CUBE_FACE = true;
  static constexpr int BLOCK_FIRE_NOR_MIN = 0;
  static constexpr int BLOCK_FIRE_NOR_MAX = 5;
  static constexpr int BLOCK_WALL_NOR_MIN = 0;
  static constexpr int BLOCK_WALL_NOR_MAX = 5;
  static constexpr int REVIVE_MAX_TIMES = 1;
  static constexpr int REVIVE_COIN = 200;
  static constexpr int BLOCK_COIN_VALUE = 1;
  static constexpr int BLOCK_QUESTION_COIN_VALUE = 50;
  static constexpr int PROP_COIN = 200;
  static constexpr int REWARD_AD_COIN = 100;
  static constexpr int WALL_THRESHOLD = 3;
  static constexpr int BLOCK_BRICK_VALUE = 7;
  static constexpr int BLOCK_HV_VALUE = 8;
  static constexpr int BLOCK_BOMB_VALUE = 9;
  static constexpr int BLOCK_BLOCK_GEN_VALUE = 9;
  static constexpr int BLOCK_NEW_START_VALUE = 10;
  static constexpr int BLOCK_CLEAR_VALUE = 11;
  static constexpr int BLOCK_NEW_COUNT = 1;
  static constexpr int blockColorsNorCnt = 20;

  // Colour and label by block type: types 0 to 19 and the nine special codes.
  static const std::map<int, BlockColor>& blockColors();
  // The entry for a type, or nullptr for a code the table does not know (-1, 20, ...).
  static const BlockColor* FindBlockColor(int type);
  // The reward drawn when a question block is kicked.
  static const RandPercent<int>& blockQuestionPercent();
};
