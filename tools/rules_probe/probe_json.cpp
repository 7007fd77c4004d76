#include "probe_json.h"

using nlohmann::ordered_json;

ordered_json toJson(const XMMark& m) {
  ordered_json j;
  j["markType"] = ToString(m.markType);
  j["type"] = m.type;
  j["from"] = m.from;
  j["to"] = m.to;
  return j;
}

ordered_json toJson(const XMMarkList& marks) {
  ordered_json j = ordered_json::array();
  for (const XMMark& m : marks) j.push_back(toJson(m));
  return j;
}

namespace {

ordered_json toJson(const XMFMark& m) {
  ordered_json j;
  j["markType"] = ToString(m.markType);
  j["type"] = m.type;
  j["toType"] = m.toType;
  j["index"] = m.index;
  return j;
}

ordered_json listsJson(const std::vector<XMMarkList>& lists) {
  ordered_json j = ordered_json::array();
  for (const XMMarkList& l : lists) j.push_back(toJson(l));
  return j;
}

ordered_json toJson(const XMMerge& pass) {
  ordered_json j;
  j["mergeList"] = listsJson(pass.mergeList);
  j["clearList"] = listsJson(pass.clearList);
  j["rbClearList"] = toJson(pass.RBClearList());
  j["fallList"] = toJson(pass.FallList());
  j["score"] = pass.Score();
  return j;
}

ordered_json toJson(const XMMergeFill& stage) {
  ordered_json j;
  ordered_json passes = ordered_json::array();
  for (const XMMerge& p : stage.xMMerges) passes.push_back(toJson(p));
  j["passes"] = std::move(passes);
  j["fillList"] = toJson(stage.FillList());
  j["mergeCnt"] = stage.MergeCnt();
  j["score"] = stage.Score();
  j["reach"] = stage.Reach();
  return j;
}

}  // namespace

ordered_json toJson(const XMGet& get) {
  ordered_json j;
  j["ftype"] = ToString(get.ftype);
  j["type"] = get.type;
  j["index"] = get.index;
  j["toType"] = get.toType;
  ordered_json getList = ordered_json::array();
  for (const XMFMark& m : get.getList) getList.push_back(toJson(m));
  j["getList"] = std::move(getList);
  ordered_json wallList = ordered_json::array();
  for (const XMMergeFill& s : get.wallList) wallList.push_back(toJson(s));
  j["wallList"] = std::move(wallList);
  j["mergeCnt"] = get.MergeCnt();
  j["fillCnt"] = get.FillCnt();
  j["score"] = get.Score();
  j["reach"] = get.Reach();
  return j;
}

ordered_json finalJson(const XMGrid& grid) {
  ordered_json j;
  j["grid"] = grid.gridType;
  j["maxTypeGot"] = grid.MaxTypeGot();
  j["realBrickCnt"] = grid.RealBrickCnt();
  j["genState"] = ToString(grid.genRealBrickState);
  return j;
}
