// The control for rules_includes_wall.cpp: the same command, a header of a lower layer.
#include "ground/logger.h"
#include "rules/xm_utils.h"
