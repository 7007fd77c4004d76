#pragma once
#include <vector>

#include "rules/xm_types.h"
#include "save/player_data.h"

// A block type the fire queue may hold: numbers 0 to 11, the brick, the prop blocks,
// clear and double.
bool IsFireType(int type);
// A code that may stand in a wall cell: empty, numbers 0 to 19, coin, question, brick
// and the real brick.
bool IsWallType(int type);

// Brings a restored running game into a shape the game can play: queue entries that
// cannot be fired are dropped, and a grid of the wrong size or holding a code that cannot
// stand in the wall is emptied (a new wall is generated). Each change is logged; true
// when something changed.
bool CleanSavedGame(MGame& game);

// The highest type to store with a grid so that restoring it gives back the same
// real-brick generation state: the grid's own value when it already does, else one that
// does (9 while bricks are being generated, 0 when not).
int SavedMaxType(GenRealBrickState state, int maxTypeGot);
