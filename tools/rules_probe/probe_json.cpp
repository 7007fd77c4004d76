/*
 * Runs a scenario against a real grid and writes what the rules report as JSON, nested as the
 * rules nest it: a shot holds stages, a stage holds passes, a pass holds lists of marks. Keys come
 * out in the order they are assigned, so moving an assignment changes the output.
 */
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
  // Starts as an array so that an empty list prints as [] and not null.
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

// Keeps one inner array per list, so the output still shows which marks belong together.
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
  // Asked of the stage, not added up from the passes here, so a total that disagrees with its
  // parts would show in the output.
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

nlohmann::ordered_json runScenario(const Scenario& s, IRandom& random) {
  // Nine rows of six columns make 54 cells, which is why the parser accepts hit indexes 0 to 53.
  // The grid keeps using random for its draws, so the order of calls below decides which draw goes
  // where.
  XMGrid grid(9, 6, s.minType, s.maxType, &random);
  if (s.tutorialFill) {
    const std::vector<int> fill = *s.tutorialFill;
    // The source owns a copy of the list and is set before generate, so it is in place when the
    // wall is built. The parser has checked for six entries; other columns answer -1.
    grid.SetFillTypeSource([fill](int col) { return col >= 0 && col < 6 ? fill[col] : -1; });
  }
  // A null pointer tells generate that the scenario gave no wall.
  grid.generate(s.grid ? &*s.grid : nullptr, s.maxTypeGot);

  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  for (const ProbeOp& op : s.ops) {
    // Each op acts on the grid the earlier ones left and adds exactly one result, so results[i]
    // belongs to ops[i]. A revive is wrapped under its own key to tell it from a hit.
    if (op.revive) {
      nlohmann::ordered_json r;
      r["revive"] = toJson(grid.Revive());
      results.push_back(std::move(r));
    } else {
      results.push_back(toJson(grid.OnGet(op.fireType, op.index)));
    }
  }
  nlohmann::ordered_json out;
  out["results"] = std::move(results);
  out["final"] = finalJson(grid);
  return out;
}
