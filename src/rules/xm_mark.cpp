/*
 * Formats marks as one-line text, with the cells of an XMMark given both as index and as (column,
 * row).
 */
#include "rules/xm_mark.h"

#include "rules/xm_utils.h"
#include "ground/logger.h"

namespace {

std::string colRowText(int index) {
  const Vector2Int c = XMUtils::index2ColRow(index);
  return Logger::Format("({0}, {1})", c.x, c.y);
}

}  // namespace

std::string XMMark::ToString() const {
  // The leading :: is needed, since the member ToString hides the free functions.
  return Logger::Format("{0}:{1}:{2}({3})->{4}({5})", ::ToString(markType), type, from, colRowText(from), to,
                        colRowText(to));
}

std::string XMFMark::ToString() const {
  return Logger::Format("{0}:{1}->{2}:{3}", ::ToString(markType), type, toType, index);
}
