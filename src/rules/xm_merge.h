#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "rules/xm_mark.h"

using XMMarkList = std::vector<XMMark>;

// One pass of the merge engine: its merges, 4096 clears, real-brick break and fall.
class XMMerge {
 public:
  // One list per merge: its CENTER mark first, then its MOVE marks.
  std::vector<XMMarkList> mergeList;
  // One list per 4096 clear: the CLEAR mark first, then the ELIMATE marks.
  std::vector<XMMarkList> clearList;

  void AddMerge(XMMarkList merge);
  void AddClear(XMMarkList clear);
  void SetRBClearList(XMMarkList list);
  void SetFall(XMMarkList list);

  bool isEmpty() const { return mergeList.empty() && _fallList.empty() && _rbClearList.empty(); }
  bool hasMerge() const { return !mergeList.empty(); }
  bool hasCheckList() const { return !_checkList.empty(); }
  int MergeCnt() const { return static_cast<int>(mergeList.size()); }
  void Clear();

  std::int64_t Score() const { return _score; }
  const XMMarkList& FallList() const { return _fallList; }
  const XMMarkList& RBClearList() const { return _rbClearList; }
  const XMMarkList& CheckList() const { return _checkList; }
  // The engine hands the check list on to the next pass and empties it here.
  XMMarkList TakeCheckList() { return std::exchange(_checkList, {}); }
  // Before anything is added: the check list reuses an earlier list's storage.
  void ReuseCheckList(XMMarkList storage) {
    storage.clear();
    _checkList = std::move(storage);
  }

  std::string ToString() const;

 private:
  XMMarkList _rbClearList;
  XMMarkList _fallList;
  std::int64_t _score = 0;
  // The marks whose target cells the next pass checks: the falls, then each merge's centre.
  XMMarkList _checkList;
};

// One stage of the settling: merge passes, then at most one refill.
class XMMergeFill {
 public:
  XMMergeFill() = default;
  XMMergeFill(std::vector<XMMerge> xMMerges, XMMarkList fillList, int mergeCnt, std::int64_t score,
              bool reach)
      : xMMerges(std::move(xMMerges)), _fillList(std::move(fillList)), _mergeCnt(mergeCnt), _score(score),
        _reach(reach) {}

  std::vector<XMMerge> xMMerges;

  bool isEmpty() const { return xMMerges.empty() && _fillList.empty(); }
  bool hasFill() const { return !_fillList.empty(); }
  bool hasMerge() const { return !xMMerges.empty(); }
  const XMMarkList& FillList() const { return _fillList; }
  int MergeCnt() const { return _mergeCnt; }
  std::int64_t Score() const { return _score; }
  bool Reach() const { return _reach; }

 private:
  XMMarkList _fillList;
  int _mergeCnt = 0;
  std::int64_t _score = 0;
  bool _reach = false;
};
