#pragma once
#include <cstdint>

#include "save/ads_data.h"

class AdsDataMgr;

// When an interstitial may follow a moment of the game: a restart after more than 5
// counted restarts; a merge or question claim after more than 10 counted claims of its
// kind, and not before the day after the install. The one place of the rule: the
// counters themselves are AdsDataMgr's (ads_data_mgr.h), which knows nothing of it.
inline constexpr std::int32_t INTERS_RESTART_THRESHOLD = 5;
inline constexpr std::int32_t INTERS_MERGE_THRESHOLD = 10;
inline constexpr std::int32_t INTERS_QUESTION_THRESHOLD = 10;

// Whether the moment of `type` just counted into `data` is due, on the day whose local
// midnight stamp is `today`. Any other type is never due.
bool IntersDue(const AdsData& data, IntersAdsType type, std::int64_t today);

// What the flows call at a moment of `type`: counts it (saved) and says whether an
// advert is due now, by the local clock. A due moment with no advert ready leaves the
// count as it is, so the next moment of that kind is due again.
bool CountIntersMoment(AdsDataMgr& counters, IntersAdsType type);
// An advert of `type` has closed after it was shown: its count starts again (saved).
void IntersShown(AdsDataMgr& counters, IntersAdsType type);
