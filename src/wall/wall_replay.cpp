// The merge chain's replay: a cursor walks the hit's record, one phase at a time.
#include <utility>

#include "ground/logger.h"
#include "rules/def.h"
#include "rules/xm_utils.h"
#include "sound/safe_snd_mgr.h"
#include "wall/wall.h"

namespace {

constexpr float kFillRipple = 0.02f;  // seconds between two blocks of a refill

int rowOf(int index) { return XMUtils::index2ColRow(index).y; }

}  // namespace

// Null stands for no record, a cursor past the last stage, or the refill step, where pass equals
// the number of passes. _Merge therefore gets a pass only while the cursor is still on the one it
// plays.
const XMMerge* Wall::currentPass() const {
  if (!_get || _cursor.stage >= _get->wallList.size()) return nullptr;
  const XMMergeFill& step = _get->wallList[_cursor.stage];
  return _cursor.pass < step.xMMerges.size() ? &step.xMMerges[_cursor.pass] : nullptr;
}

// Acts as the replay's state machine: it starts one phase, and that phase's callback moves the
// cursor and calls back in here. A stage with two passes runs phases 0 to 3 for pass 0, the same
// for pass 1, then its refill, and the next stage starts at pass 0, phase 0. An empty phase calls
// back at once, so several phases can go by in one nested call. _get must hold a record
// throughout.
void Wall::StartMerge() {
  const std::vector<XMMergeFill>& steps = _get->wallList;
  if (_cursor.stage >= steps.size()) {
    finishReplay();
    return;
  }
  const XMMergeFill& step = steps[_cursor.stage];
  if (_cursor.pass >= step.xMMerges.size()) {
    _Fill(step.FillList(), [this] {
      ++_cursor.stage;
      _cursor.pass = 0;
      _cursor.phase = 0;
      StartMerge();
    });
    return;
  }
  const XMMerge& pass = step.xMMerges[_cursor.pass];
  auto next = [this] {
    ++_cursor.phase;
    StartMerge();
  };
  switch (_cursor.phase) {
    case 0:
      _Merge(pass.mergeList, next);
      return;
    case 1:
      _Clear(pass.clearList, next);
      return;
    case 2:
      _ClearRealBrick(pass.RBClearList(), next);
      return;
    default:
      _Fall(pass.FallList(), [this] {
        ++_cursor.pass;
        _cursor.phase = 0;
        StartMerge();
      });
      return;
  }
}

void Wall::_Merge(const std::vector<XMMarkList>& mergeList, eng::Callback callback) {
  if (mergeList.empty()) {
    callback();
    return;
  }
  SafeSndMgr::merge(++mergeSndIndex);  // one sound a pass, however many groups
  auto join = newJoin([this, callback = std::move(callback)]() mutable { ShowGotDiag(std::move(callback)); });
  for (const XMMarkList& group : mergeList) {
    for (const XMMark& mark : group) {
      if (mark.markType == MarkType::CENTER) {
        Block* centre = BlockAt(mark.from);
        if (!centre) {
          missing("_Merge", mark.from);
          continue;
        }
        centre->CenterChange(mark.type, join->Add(), [this, centre, type = mark.type] { mergeShown(type, *centre); });
        continue;
      }
      if (mark.markType == MarkType::MOVE) {
        // Out of the cell now rather than on arrival: nothing else reads it in this pass.
        Block* mover = take(mark.from);
        if (!mover) {
          missing("_Merge", mark.from);
          continue;
        }
        mover->MoveTo(Index2Position(mark.to), retireThen(mover, join->Add()));
        continue;
      }
      unexpected("_Merge", mark);
    }
  }
  join->Seal();
}

void Wall::_Clear(const std::vector<XMMarkList>& clearList, eng::Callback callback) {
  if (clearList.empty()) {
    callback();
    return;
  }
  SafeSndMgr::clear();
  auto join = newJoin([this, &clearList, callback = std::move(callback)]() mutable {
    _doClear(clearList, std::move(callback));
  });
  for (const XMMarkList& group : clearList) {
    if (group.empty() || group.front().markType != MarkType::CLEAR) {
      if (!group.empty()) unexpected("_Clear", group.front());
      continue;
    }
    scored(group.front().type);  // the 4096 that clears counts again as it goes
    retire("_Clear", group.front().from, *join, &Block::Clear);
  }
  join->Seal();
}

void Wall::_doClear(const std::vector<XMMarkList>& clearList, eng::Callback callback) {
  auto join = newJoin([this, callback = std::move(callback)]() mutable { ShowGotDiag(std::move(callback)); });
  for (const XMMarkList& group : clearList) {
    for (const XMMark& mark : group) {
      if (mark.markType == MarkType::CLEAR) continue;  // played by _Clear
      if (mark.markType != MarkType::ELIMATE) {
        unexpected("_doClear", mark);
        continue;
      }
      collect(mark.type, mark.from);
      retire("_doClear", mark.from, *join);
    }
  }
  join->Seal();
}

void Wall::_ClearRealBrick(const XMMarkList& rbList, eng::Callback callback) {
  if (rbList.empty()) {
    callback();
    return;
  }
  SafeSndMgr::clear();
  auto join = newJoin([this, callback = std::move(callback)]() mutable { ShowGotDiag(std::move(callback)); });
  for (const XMMark& mark : rbList) retire("_ClearRealBrick", mark.from, *join);
  join->Seal();
}

void Wall::_Fall(const XMMarkList& fallList, eng::Callback callback) {
  if (fallList.empty()) {
    callback();
    return;
  }
  auto join = newJoin(std::move(callback));
  for (const XMMark& mark : fallList) {
    if (mark.markType != MarkType::FALL || mark.to < 0 || mark.to >= kCells) {
      unexpected("_Fall", mark);
      continue;
    }
    Block* block = take(mark.from);
    if (!block) {
      missing("_Fall", mark.from);
      continue;
    }
    // Marks must list the lower block of a column first. With 12 to 6 and 18 to 12, cell 12 has to
    // be emptied before the second block is written there; the other order would overwrite the
    // first block's entry.
    blocks[static_cast<std::size_t>(mark.to)] = block;
    block->Fall(rowOf(mark.from) - rowOf(mark.to), Index2Position(mark.to), join->Add());
  }
  join->Seal();
}

void Wall::_Fill(const XMMarkList& fillList, eng::Callback callback) {
  if (fillList.empty()) {
    callback();
    return;
  }
  auto join = newJoin(std::move(callback));
  int n = 0;
  for (const XMMark& mark : fillList) {
    if (mark.markType != MarkType::FILL || mark.to < 0 || mark.to >= kCells) {
      unexpected("_Fill", mark);
      continue;
    }
    Block* block = nullptr;
    // A negative source brings in a new block from the pool; any other source moves a block
    // already on the wall. A cell that is both source and target must be emptied first: 0 to 6
    // comes before -6 to 0.
    if (mark.from < 0) {
      block = &GetBlock();
      placeAtRest(*block, mark.from);  // the entry row under row 0
    } else {
      block = take(mark.from);
    }
    if (!block) {
      missing("_Fill", mark.from);
      continue;
    }
    blocks[static_cast<std::size_t>(mark.to)] = block;
    block->InitWith(mark.type);
    block->Fill(static_cast<float>(n) * kFillRipple, Index2Position(mark.to), join->Add());
    // Counts only blocks that really start, so skipped marks leave no gap in the ripple: the third
    // block starts after 0.04 s.
    ++n;
  }
  join->Seal();
}

// The flag drops and the view is synced before the event, so a listener finds a wall at rest that
// can take the next hit. reach is copied because the event may be raised a frame later, and a new
// hit replaces the record.
void Wall::finishReplay() {
  _replaying = false;
  SyncView();
  const bool reach = _get->Reach();
  afterReplay([this, reach] { OnMergeCallback.Raise(reach); });
}
