#pragma once

// In a sanitizer build, keeps every shared library loaded so far in memory until the
// process ends. The GL driver is unloaded when the context goes, and a leak check at
// exit could then name none of its frames, so its own allocations could not be told
// from ours. Elsewhere it does nothing.
void KeepLoadedLibrariesForLeakCheck();
