// rules-probe: runs one rules scenario read from stdin and prints everything it did.
//   echo '{"ops":[{"hit":[2,0]}]}' | rules-probe
// Exit 0 on success, 2 for malformed input or draws that do not fit.
#include <iostream>
#include <iterator>
#include <string>

#include "probe_json.h"
#include "probe_random.h"
#include "rules/xm_grid.h"
#include "scenario.h"

namespace {

nlohmann::ordered_json run(const Scenario& s, ProbeRandom& random) {
  XMGrid grid(9, 6, s.minType, s.maxType, &random);
  if (s.tutorialFill) {
    const std::vector<int> fill = *s.tutorialFill;
    grid.SetFillTypeSource([fill](int col) { return col >= 0 && col < 6 ? fill[col] : -1; });
  }
  grid.generate(s.grid ? &*s.grid : nullptr, s.maxTypeGot);

  nlohmann::ordered_json results = nlohmann::ordered_json::array();
  for (const ProbeOp& op : s.ops) {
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

}  // namespace

int main() {
  const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  Scenario scenario;
  try {
    scenario = parseScenario(input);
  } catch (const BadScenario& e) {
    std::cerr << "rules-probe: " << e.what() << "\n";
    return 2;
  }
  ProbeRandom random(scenario.draws);
  try {
    nlohmann::ordered_json out = run(scenario, random);
    out["drawsUsed"] = random.Used();
    std::cout << out.dump() << "\n";
  } catch (const DrawError& e) {
    nlohmann::ordered_json err;
    err["error"] = e.what();
    std::cout << err.dump() << "\n";
    return 2;
  }
  return 0;
}
