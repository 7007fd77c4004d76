// rules-probe: runs one rules scenario read from stdin and prints everything it did.
//   echo '{"ops":[{"hit":[2,0]}]}' | rules-probe
// Exit 0 on success, 2 for malformed input or draws that do not fit.
#include <iostream>
#include <iterator>
#include <string>

#include "probe_json.h"
#include "probe_random.h"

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
    nlohmann::ordered_json out = runScenario(scenario, random);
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
