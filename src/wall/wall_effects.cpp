// The hit effects: what the landing cell shows before the merge chain replays.
#include <utility>

#include "ground/logger.h"
#include "rules/def.h"
#include "rules/xm_utils.h"
#include "sound/safe_snd_mgr.h"
#include "wall/wall.h"

void Wall::landingSound(HitSound sound) {
  switch (sound) {
    case HitSound::Kick:
      SafeSndMgr::kick();
      return;
    case HitSound::Merge:
      SafeSndMgr::merge(++mergeSndIndex);
      return;
    case HitSound::Bomb:
      SafeSndMgr::bomb();
      return;
    case HitSound::Line:
      SafeSndMgr::horizontal();
      return;
    case HitSound::Clear:
      SafeSndMgr::clear();
      return;
  }
}

void Wall::_OnGetMergeKick(const XMGet& data) {
  // A cell left empty (a fired code that is no block) shows nothing.
  Block* cell = BlockAt(data.index);
  if (data.toType == Def::BLOCK_CELL_NONE) {
    if (Block* gone = take(data.index)) PutBlock(*gone);
    cell = nullptr;
  } else if (!cell) {
    cell = &GetBlock();
    blocks[static_cast<std::size_t>(data.index)] = cell;
  }
  if (cell) cell->InitWith(data.toType);
  if (cell && data.ftype == XMFType::KICK_COIN) AddCoinEffect(cell->node().WorldPosition());
  if (cell && data.ftype == XMFType::MERGE) mergeShown(data.toType, *cell);

  const bool question = data.ftype == XMFType::KICK_QUESTION;
  auto join = newJoin([this, question] {
    if (question) {
      ShowGotDiag([this] { StartMerge(); });
      return;
    }
    StartMerge();
  });
  backBlock->MergeKick(data.ftype == XMFType::MERGE, Index2Position(data.index), join->Add());
  // A block just taken from the pool stands in its cell from now on.
  if (cell) placeAtRest(*cell, data.index);
  // The new value swells in as the landing block goes into it (a merge swells more),
  // at rest a little before the landing block has gone.
  if (cell) cell->SwellIn(data.ftype == XMFType::MERGE ? 0.7f : 0.85f, Block::MERGE_TIME * 0.9f);
  join->Seal();
}

void Wall::_OnDoubleNor(const XMGet& data) {
  // The hit's removed cells (the whole wall for a 4096, the real bricks for a 2048) go
  // after the double has shown and the reward queue has played.
  const bool removes = !data.getList.empty();
  auto join = newJoin([this, removes, &data] {
    ShowGotDiag([this, removes, &data] {
      if (!removes) {
        StartMerge();
        return;
      }
      doubleClear(data);
    });
  });
  backBlock->Elimate(join->Add());
  // Coins removed by a double's 4096 fly to the counter as in every other clear; the
  // numbers score as they go.
  for (const XMFMark& m : data.getList)
    if (m.type == Def::BLOCK_TYPE_COIN) AddCoinEffect(cellWorld(m.index));

  if (Block* cell = BlockAt(data.index)) {
    cell->Double(data.toType, join->Add(), [this, cell, type = data.toType] { mergeShown(type, *cell); });
  } else {
    missing("_OnDoubleNor", data.index);
  }
  join->Seal();
}

void Wall::doubleClear(const XMGet& data) {
  SafeSndMgr::clear();
  auto join = newJoin([this] { StartMerge(); });
  for (const XMFMark& m : data.getList) {
    scored(m.type);
    retire("_OnDoubleNor", m.index, *join);
  }
  join->Seal();
}

void Wall::_OnGetHVC(const XMGet& data) {
  const glm::vec3 at = Index2Position(data.index);
  if (data.ftype == XMFType::CLEAR) _fx->Celebrate(WallFx::Moment::ClearAll, at);
  if (data.ftype == XMFType::BOMB) {
    // Pieces of what it took, in their colours (read before the cells are emptied).
    std::vector<WallFx::Removed> removed;
    for (const XMFMark& m : data.getList) removed.push_back({Index2Position(m.index), m.type});
    _fx->Explode(at, removed);
  }
  _doGetHVC(data.getList, [this] { StartMerge(); });
}

void Wall::_doGetHVC(const std::vector<XMFMark>& getList, eng::Callback callback) {
  auto join = newJoin([this, callback = std::move(callback)]() mutable { ShowGotDiag(std::move(callback)); });
  backBlock->Elimate(join->Add());
  for (const XMFMark& m : getList) {
    // Shown from the record even when the view has lost the block.
    collect(m.type, m.index);
    retire("_doGetHVC", m.index, *join);
  }
  join->Seal();
}

void Wall::_OnGetElimate(const XMGet& data) {
  auto join = newJoin([this] { StartMerge(); });
  retire("_OnGetElimate", data.index, *join);
  backBlock->Elimate(join->Add());
  join->Seal();
}

void Wall::_OnGetRebound(const XMGet& /*data*/) {
  const glm::vec3 p = backBlock->node().localPosition;
  const float side = p.x > 0 ? 0.5f : -0.5f;
  auto join = newJoin([this] { StartMerge(); });
  backBlock->Rebound({p.x + p.x + side, p.y + 3, p.z - 3}, join->Add());
  join->Seal();
}
