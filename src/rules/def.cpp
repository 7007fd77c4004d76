#include "rules/def.h"

#include "rules/block_catalogue.h"

namespace {

// Both builders below use this as the label colour, so labels differ only in text and outline.
constexpr RGBA kWhite{1, 1, 1, 1};

// Takes channels from 0 to 255 and scales them: 236 becomes about 0.925. The divisor must stay a
// float, since integer division would turn every channel below 255 into 0.
BlockColor normal(const char* name, int r, int g, int b, bool outline) {
  return {name, {r / 255.0f, g / 255.0f, b / 255.0f, 1}, kWhite, outline};
}

std::map<int, BlockColor> buildColors() {
  std::map<int, BlockColor> colors{
      {0, normal("2", 236, 27, 48, false)},
      {1, normal("4", 146, 199, 65, false)},
      {2, normal("8", 255, 165, 16, false)},
      {3, normal("16", 42, 128, 185, false)},
      {4, normal("32", 154, 87, 180, false)},
      {5, normal("64", 255, 100, 0, false)},
      {6, normal("128", 15, 171, 131, false)},
      // A lighter slate than the first one (52, 73, 94), which was nearly black on the dark wall.
      {7, normal("256", 104, 126, 150, false)},
      {8, normal("512", 17, 175, 222, false)},
      {9, normal("1024", 128, 49, 141, false)},
      {10, normal("2048", 95, 38, 205, false)},
      {11, normal("4096", 229, 22, 104, false)},
      {12, normal("8k", 63, 175, 75, true)},
      // From 16k on the colours of 2 to 128 come round again, with an outlined label.
      {13, normal("16k", 236, 27, 48, true)},
      {14, normal("32k", 146, 199, 65, true)},
      {15, normal("64k", 255, 165, 16, true)},
      {16, normal("128k", 42, 128, 185, true)},
      {17, normal("256k", 154, 87, 180, true)},
      {18, normal("512k", 255, 100, 0, true)},
      {19, normal("1m", 15, 171, 131, true)},
  };
  for (const BlockKind& k : BlockKinds()) colors.emplace(k.code, BlockColor{k.label, k.color, kWhite, false});
  return colors;
}

}  // namespace

const std::map<int, BlockColor>& Def::blockColors() {
  static const std::map<int, BlockColor> colors = buildColors();
  return colors;
}

const BlockColor* Def::FindBlockColor(int type) {
  const auto& colors = blockColors();
  const auto it = colors.find(type);
  // The pointer leads into the static map, which is const once built, so it stays valid after the
  // call.
  return it == colors.end() ? nullptr : &it->second;
}

const RandPercent<int>& Def::blockQuestionPercent() {
  static const RandPercent<int> picker = [] {
    std::vector<PercentData<int>> draws;
    for (const BlockKind& k : BlockKinds())
      if (k.drawOdds > 0) draws.push_back({k.drawOdds, k.code});
    return RandPercent<int>(draws);
  }();
  return picker;
}
