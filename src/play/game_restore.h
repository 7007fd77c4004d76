#pragma once
#include "save/player_data.h"

// A saved game is read from a file anything may have written: before it is resumed,
// fire queue entries that cannot be fired are dropped, and a grid holding a type that
// cannot stand in the wall (or of the wrong size) is dropped, so a new wall is made.
// Each removal is logged. Returns whether anything was changed.
bool CleanRestoredGame(MGame& game);

// Types the fire queue may hold: numbered blocks 0 to 11, the brick, the specials.
bool IsFireType(int type);
// Types a wall cell may hold: empty, numbered 0 to 19, coin, question, brick, real brick.
bool IsGridType(int type);
