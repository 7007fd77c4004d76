// Shared by the player's files: the screen it plays on, its time limits, the record.
#pragma once
#include <optional>

#include <glm/glm.hpp>

#include "save/data_mgr.h"
#include "save/player_data.h"
#include "save/record_file.h"
#include "ads/ads_helper.h"

namespace bot {

inline constexpr glm::vec2 kScreen{1080, 1920};
// A finger on the game area: the middle of the screen, clear of the HUD's bars.
inline constexpr glm::vec2 kPlace{540, 1100};
// A launch must be back to ready (or the end) within this much game time, dialogs
// excluded; the session's own watchdog steps in at 30 s.
inline constexpr double kLiveSeconds = 31;
// A revive is back to ready within this, with a frame of slack.
inline constexpr double kReviveSeconds = 5 + 1.0 / 30;
// The advert facade ends a show its network never completes at its bound; an advert
// still up this long after that (the curtain's fade as slack) hangs the game.
inline constexpr double kAdvertGiveUp = AdsHelper::kShowBoundMs / 1000.0 + 2;
// Frames a touch aim may take to bring the marker onto its cell.
inline constexpr int kTouchFrames = 600;

// The record as the file on disk holds it; none when it does not load.
inline std::optional<PlayerData> RecordOnDisk() {
  PlayerData data;
  const LoadStatus s =
      LoadRecord(DataMgr::pdFile(), "autoplay", [&](const Json& json, std::string& why) { return ReadPlayerData(json, data, why); });
  if (s != LoadStatus::Loaded) return std::nullopt;
  return data;
}

}  // namespace bot
