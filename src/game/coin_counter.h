#pragma once

namespace eng {
struct Label;
class Widget;
}  // namespace eng

// The gallery pages' coin counter at the right end of a top bar: the icon the coin
// trails fly to, and the count beside it.
struct CoinCounter {
  eng::Widget* icon = nullptr;
  eng::Label* count = nullptr;
};
CoinCounter AddCoinCounter(eng::Widget& bar);
