#include "game/services.h"

#include "ads/ads_helper.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"

namespace game {

Services ProcessServices() {
  return {Stores{[]() -> DataMgr& { return DataMgr::Inst(); }, []() -> AdsDataMgr& { return AdsDataMgr::Inst(); }},
          AdsHelper::instance()};
}

}  // namespace game
