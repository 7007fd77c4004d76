#include "harness/state_dump.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/state_report.h"
#include "ground/output_file.h"
#include "save/save_status.h"
#include "platform/platform_helper.h"
#include "sound/sound_mgr.h"

namespace {

// What the HUD's save notice says.
const char* noticeName(SaveStatus::Notice notice) {
  switch (notice) {
    case SaveStatus::Notice::None: return "none";
    case SaveStatus::Notice::SavingFails: return "savingFails";
    case SaveStatus::Notice::StoredGameUnread: return "storedGameUnread";
  }
  return "?";
}

constexpr int kGridCells = 6 * 9;

nlohmann::ordered_json defaults(eng::World& world) {
  return {
      {"screen", world.screens.CurrentName()},
      {"gameState", "PREPARE"},
      {"fireState", "PREPARE"},
      {"pauseCnt", 0},
      {"timeScale", world.clock.TimeScale()},
      {"openDialogs", nlohmann::ordered_json::array()},
      {"coin", 0},
      {"score", 0},
      {"scoreShown", 0},
      {"scoreBest", 0},
      {"props", nlohmann::ordered_json::object()},
      {"fireQueue", nlohmann::ordered_json::array()},
      {"grid", std::vector<int>(kGridCells, 0)},
      {"saveFailing", SaveStatus::Failing()},
      {"saveNotice", noticeName(SaveStatus::CurrentNotice())},
      {"owedRewards", nlohmann::ordered_json::array()},
      // Sound is on until a manager says it is muted.
      {"soundOn", !(SoundMgr::instance() && SoundMgr::instance()->isMuteOn())},
  };
}

}  // namespace

nlohmann::ordered_json DumpState(eng::World& world) {
  nlohmann::ordered_json out = defaults(world);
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
