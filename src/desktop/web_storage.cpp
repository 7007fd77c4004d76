#include "desktop/web_storage.h"

#include <emscripten.h>

#include <cstring>
#include <string>

#include "ground/logger.h"
#include "save/save_status.h"

// The page's copy to IndexedDB after a write: its outcome is the save's outcome, so the
// player hears of storage that fails as of a disk that does.
extern "C" EMSCRIPTEN_KEEPALIVE void mw_web_storage_write(int ok, const char* error) {
  SaveStatus::ReportWrite(ok != 0, error ? error : "");
}

void BlockWritesIfStorageUnread() {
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
