#include "heap_use.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::optional<std::size_t> HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  const struct mallinfo2 info = ::mallinfo2();
  const std::size_t used = info.uordblks + info.hblkhd;
  if (used > 0) return used;
#endif
  return std::nullopt;
}
