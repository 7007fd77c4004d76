/*
 * Holds the two longer block type helpers: a short text for printing and the test whether a shot
 * achieves anything.
 */
#include "rules/xm_utils.h"

std::string XMUtils::TypeDesc(int type) {
  if (IsNor(type)) return std::to_string(TypeValue(type));
  switch (type) {
    case Def::BLOCK_TYPE_BRICK: return "b";
    case Def::BLOCK_TYPE_BOMB: return "TNT";
    case Def::BLOCK_TYPE_HORIZONTAL: return "H";
    case Def::BLOCK_TYPE_VERTICAL: return "V";
    case Def::BLOCK_TYPE_BLOCK: return "B";
    case Def::BLOCK_TYPE_DOUBLE: return "D";
    default: return "U";
  }
}

// Answers false for the pairs that the hit rules turn into a rebound, so both must change
// together. A bomb is useful against either kind of brick.
bool XMUtils::ValidShoot(int fireType, int targetType) {
  const bool numbered = IsNor(fireType);
  if (targetType == Def::BLOCK_TYPE_BRICK)
    return !(numbered || fireType == Def::BLOCK_TYPE_DOUBLE);
  if (targetType == Def::BLOCK_TYPE_BLOCK)
    return !(numbered || fireType == Def::BLOCK_TYPE_HORIZONTAL ||
             fireType == Def::BLOCK_TYPE_VERTICAL || fireType == Def::BLOCK_TYPE_DOUBLE ||
             fireType == Def::BLOCK_TYPE_BRICK);
  return true;
}
