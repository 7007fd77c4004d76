#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "engine/world.h"

// The state a scripted run leaves behind (--dump-state): every key with a default (the
// screen's name and the world's time scale are known here), then whatever the current
// screen reports of its game, if it is an eng::StateReport.
nlohmann::ordered_json DumpState(eng::World& world);

// Writes DumpState as one JSON object into a new or regular file (never through a link,
// never a device or a pipe), making the folder it goes in when missing.
bool WriteStateDump(eng::World& world, const std::string& file, std::string& error);
