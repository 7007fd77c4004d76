#pragma once
#include <cstdint>

// The props the player can own and use; the player record keeps one count of each.
enum class PropType : std::int32_t { BOMB = 0, HORIZONTAL = 1, VERTICAL = 2 };
