#include "desktop/keep_loaded.h"

#include <dlfcn.h>
#include <link.h>

#if defined(__SANITIZE_ADDRESS__)
#define MERGEWALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERGEWALL_ASAN 1
#endif
#endif

void KeepLoadedLibrariesForLeakCheck() {
#ifdef MERGEWALL_ASAN
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        // The program itself has no name; RTLD_NOLOAD only marks what is already there.
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          (void)dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
#endif
}
