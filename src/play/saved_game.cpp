#include "play/saved_game.h"

bool IsFireType(int) { return true; }
bool IsWallType(int) { return true; }
bool CleanSavedGame(MGame&) { return false; }
int SavedMaxType(GenRealBrickState, int maxTypeGot) { return maxTypeGot; }
