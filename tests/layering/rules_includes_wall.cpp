// Compiled with the include folders a rules source sees: the wall is above the rules,
// so its header must not be found.
#include "ground/logger.h"
#include "wall/block.h"
