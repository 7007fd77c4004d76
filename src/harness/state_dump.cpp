#include "harness/state_dump.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/state_report.h"
#include "ground/output_file.h"
#include "save/save_status.h"
#include "platform/platform_helper.h"

namespace {

constexpr int kGridCells = 6 * 9;

nlohmann::json defaults(eng::World& world) {
  return {
      {"screen", world.screens.CurrentName()},
      {"gameState", "PREPARE"},
      {"fireState", "PREPARE"},
      {"pauseCnt", 0},
      {"timeScale", world.clock.TimeScale()},
      {"openDialogs", nlohmann::json::array()},
      {"coin", 0},
      {"score", 0},
      {"scoreBest", 0},
      {"props", nlohmann::json::object()},
      {"fireQueue", nlohmann::json::array()},
      {"grid", std::vector<int>(kGridCells, 0)},
      {"saveFailing", SaveStatus::Failing()},
      {"owedRewards", nlohmann::json::array()},
  };
}

}  // namespace

nlohmann::json DumpState(eng::World& world) {
  nlohmann::json out = defaults(world);
  if (const auto* report = dynamic_cast<const eng::StateReport*>(world.screens.Current())) report->ReportState(out);
  // What the layout keeps clear of notches: drawable pixels of the view, origin bottom left.
  const external::Rect safe = external::PlatformHelper::SafeArea();
  out["safeArea"] = {{"x", safe.x}, {"y", safe.y}, {"width", safe.width}, {"height", safe.height}};
  return out;
}

bool WriteStateDump(eng::World& world, const std::string& file, std::string& error) {
  // Written in place: no temporary file beside it in the user's folder, and only into a
  // new or regular file. A folder asked for on the way is made.
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  return WriteOutputFile(file, DumpState(world).dump() + "\n", error);
}
