#pragma once

// Hands memory the allocator holds free back to the system, where the C library can
// (glibc); elsewhere nothing happens.
void ReleaseFreeMemory();
