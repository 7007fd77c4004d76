#include "browser/web_storage.h"

#include <emscripten.h>

#include <cstring>
#include <string>

#include "ground/logger.h"
#include "save/save_status.h"

namespace {

class PageStorage;
PageStorage* live = nullptr;  // the storage the page's answers go to

void askPage(long upTo) { EM_ASM({ if (Module.mwPersist) Module.mwPersist($0); }, int(upTo)); }

class PageStorage final : public BrowserStorage {
 public:
  PageStorage() : BrowserStorage(askPage) { live = this; }
  ~PageStorage() override {
    if (live == this) live = nullptr;
  }
};

void blockWritesIfUnread() {
  const int bytes = EM_ASM_INT({
    var e = Module.mwStorageUnread;
    return e ? lengthBytesUTF8(String(e)) + 1 : 0;
  });
  if (bytes <= 0) return;
  std::string cause(std::size_t(bytes), '\0');
  EM_ASM({ stringToUTF8(String(Module.mwStorageUnread), $0, $1); }, cause.data(), bytes);
  cause.resize(std::strlen(cause.c_str()));
  const std::string reason = "browser storage could not be read (" + cause + ")";
  Logger::LogErrorAlways("web: " + reason + "; nothing is saved in this visit");
  SaveStatus::BlockWrites(reason, true);
}

}  // namespace

// The page's copy to IndexedDB of the writes up to `upTo` ended: its outcome is those
// saves' outcome, so the player hears of storage that fails as of a disk that does.
extern "C" EMSCRIPTEN_KEEPALIVE void mw_web_storage_copied(int upTo, int ok, const char* error) {
  if (live) live->Copied(upTo, ok != 0, error ? error : "");
}

std::unique_ptr<BrowserStorage> OpenPageStorage() {
  blockWritesIfUnread();
  return std::make_unique<PageStorage>();
}
