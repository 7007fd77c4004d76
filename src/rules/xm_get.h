#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "rules/xm_mark.h"
#include "rules/xm_merge.h"

// Everything one hit did, in the order the wall replays it.
class XMGet {
 public:
  XMGet() = default;
  XMGet(XMFType ftype, int type, int index, int toType, std::vector<XMFMark> getList,
        std::vector<XMMergeFill> wallList, int mergeCnt, int fillCnt, std::int64_t score,
        bool reach)
      : ftype(ftype), type(type), index(index), toType(toType), getList(std::move(getList)),
        wallList(std::move(wallList)), _mergeCnt(mergeCnt), _fillCnt(fillCnt), _score(score), _reach(reach) {}

  XMFType ftype = XMFType::REBOUND;
  int type = -1;     // the fired block
  int index = 0;     // the target cell
  int toType = -1;   // the target's new type, -1, or its unchanged old type (by kind)
  std::vector<XMFMark> getList;       // cells the hit itself removed
  std::vector<XMMergeFill> wallList;  // what the merge engine did afterwards

  int MergeCnt() const { return _mergeCnt; }
  int FillCnt() const { return _fillCnt; }
  std::int64_t Score() const { return _score; }
  bool Reach() const { return _reach; }
  const std::vector<XMFMark>& GetList() const { return getList; }
  const std::vector<XMMergeFill>& WallList() const { return wallList; }

  void ClearMergeCnt() { _mergeCnt = 0; }
  void ClearFillCnt() { _fillCnt = 0; }
  void Clear() {
    getList.clear();
    wallList.clear();
    _mergeCnt = 0;
    _fillCnt = 0;
  }

 private:
  int _mergeCnt = 0;
  int _fillCnt = 0;
  std::int64_t _score = 0;  // merges and clears only: the hit's own score is not in it (xm_earned.h)
  bool _reach = false;
};
