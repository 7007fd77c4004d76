/*
 * Collects what one merge pass did. Each Add or Set call stores its marks and ignores an empty
 * list; merges and falls also feed _checkList, while merges and clears feed _score.
 */
#include "rules/xm_merge.h"

#include "rules/xm_utils.h"

void XMMerge::AddMerge(XMMarkList merge) {
  if (merge.empty()) return;
  if (mergeList.empty()) {
    mergeList.reserve(4);
    _checkList.reserve(8);
  }
  _checkList.push_back(merge.front());
  // Only the centre mark scores, so it has to come first in the list.
  _score += XMUtils::TypeToScore(merge.front().type);
  mergeList.push_back(std::move(merge));
}

void XMMerge::AddClear(XMMarkList clear) {
  if (clear.empty()) return;
  for (const XMMark& m : clear)
    if (XMUtils::IsNor(m.type)) _score += XMUtils::TypeToScore(m.type);
  clearList.push_back(std::move(clear));
}

void XMMerge::SetRBClearList(XMMarkList list) {
  if (!list.empty()) _rbClearList = std::move(list);
}

void XMMerge::SetFall(XMMarkList list) {
  if (list.empty()) return;
  // Falls go in front of the merge centres, whichever was added first. The marks are copied here
  // before the list is moved away below.
  _checkList.insert(_checkList.begin(), list.begin(), list.end());
  _fallList = std::move(list);
}

void XMMerge::Clear() {
  mergeList.clear();
  clearList.clear();
  _rbClearList.clear();
  _fallList.clear();
  _checkList.clear();
}

std::string XMMerge::ToString() const {
  std::string s = "merge list\n";
  for (std::size_t i = 0; i < mergeList.size(); ++i) {
    s += std::to_string(i + 1) + ":";
    for (const XMMark& m : mergeList[i]) s += m.ToString() + ",";
    s += "\n";
  }
  s += "fall\n";
  for (const XMMark& m : _fallList) s += m.ToString() + ",";
  s += "\n";
  return s;
}
