#include "game/coin_counter.h"

#include "engine/widget.h"

CoinCounter AddCoinCounter(eng::Widget& bar) {
  eng::Widget& coin = bar.CreateChild("coin");
  coin.Place({1, 0.5f}, {-200, 0}, {80, 80});
  coin.AddImage({"coin", {80, 80}});
  eng::Widget& count = bar.CreateChild("count");
  count.Place({1, 0.5f}, {-90, 0}, {150, 90});
  eng::Label& label = count.AddLabel("0");
  label.fontSize = 54;
  label.color = {1, 0.86f, 0.3f, 1};
  label.outline = true;
  label.alsoShows = "0123456789";  // the count's digits are made when the screen loads
  return {&coin, &label};
}
