#include "rules/xm_utils.h"

#include "rules/block_catalogue.h"

std::string XMUtils::TypeDesc(int type) {
  if (IsNor(type)) return std::to_string(TypeValue(type));
  const BlockKind* kind = FindBlockKind(type);
  return kind ? kind->desc : "U";
}

// A shot is refused where the block would only bounce back (off a brick or a stone).
bool XMUtils::ValidShoot(int fireType, int targetType) { return HitKindOf(fireType, targetType) != XMFType::REBOUND; }
