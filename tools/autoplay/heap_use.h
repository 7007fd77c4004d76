#pragma once
#include <cstddef>
#include <optional>

// Bytes the C library's allocator has handed out and not had back; none where it cannot
// say (another C library, or a sanitizer's allocator in its place).
std::optional<std::size_t> HeapInUse();
