#include "game/services.h"

#include "ads/ads_helper.h"
#include "save/ads_data_mgr.h"
#include "save/data_mgr.h"

namespace game {

Stores ProcessStores() {
  return {[]() -> DataMgr& { return DataMgr::Inst(); }, []() -> AdsDataMgr& { return AdsDataMgr::Inst(); },
          [] {
            // Dropped and built again, so each reads its (reset) file as a new start would.
            DataMgr::Clear();
            AdsDataMgr::Clear();
            DataMgr::Inst();
            AdsDataMgr::Inst();
          }};
}

Services ProcessServices() { return {ProcessStores(), AdsHelper::instance()}; }

}  // namespace game
