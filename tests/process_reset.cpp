#include "process_reset.h"

#include "ads/ads_helper.h"
#include "analytics/analysis_helper.h"
#include "debug/test.h"
#include "engine/waiting_for.h"
#include "ground/time_utils.h"
#include "lang/lang_utils.h"
#include "panel/test_data.h"
#include "platform/platform_helper.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"
#include "save/data_path.h"
#include "save/save_status.h"
#include "sound/sound_mgr.h"

void ResetProcessSingletons() {
  // The facades first: an advert or a sound still running may reach a store as it goes.
  AdsHelper::destroy();
  AnalysisHelper::destroy();
  SoundMgr::destroy();
  DataMgr::destroy();
  AdsDataMgr::destroy();
  TestData::destroy();
  SaveStatus::Reset();
  ResetDataFolderCheck();
  ::Test::destroy();
  ::Test::UseDebugFlag({});
  LangUtils::destroy();
  external::PlatformHelper::destroy();
  Utils::UseScheduler(nullptr);
  Utils::SetClock({});
}
