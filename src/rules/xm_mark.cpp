#include "rules/xm_mark.h"

#include "rules/xm_utils.h"

namespace {

std::string colRowText(int index) {
  const Vector2Int c = XMUtils::index2ColRow(index);
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

}  // namespace

std::string XMMark::ToString() const {
  return std::string(::ToString(markType)) + ":" + std::to_string(type) + ":" + std::to_string(from) + "(" +
         colRowText(from) + ")->" + std::to_string(to) + "(" + colRowText(to) + ")";
}

std::string XMFMark::ToString() const {
  return std::string(::ToString(markType)) + ":" + std::to_string(type) + "->" + std::to_string(toType) + ":" +
         std::to_string(index);
}
