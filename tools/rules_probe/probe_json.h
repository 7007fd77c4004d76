#pragma once
#include <nlohmann/json.hpp>

#include "rules/xm_get.h"
#include "rules/xm_grid.h"
#include "scenario.h"
#include "ground/random.h"

// JSON forms of the rules' records, keys in a fixed order.
nlohmann::ordered_json toJson(const XMMark& m);
nlohmann::ordered_json toJson(const XMMarkList& marks);
nlohmann::ordered_json toJson(const XMGet& get);
nlohmann::ordered_json finalJson(const XMGrid& grid);

// Builds the scenario's wall with `random` and applies its ops: the "results" and
// "final" of the probe's output.
nlohmann::ordered_json runScenario(const Scenario& s, IRandom& random);
