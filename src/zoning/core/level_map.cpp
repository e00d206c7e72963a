// The level map codes each pixel as a thermometer: level k, counted from 0 for the darkest, is
// 255 >> k, so bit 128 >> k is set on every pixel of level k or darker. One bit then picks out
// one plane, the pixels darker than one threshold, and a plane is a mask test away.

#include "zoning/core/level_map.h"

#include <algorithm>
#include <array>

namespace vesparol::zoning {
namespace {

constexpr int kMostLevels = 8;
constexpr std::uint8_t kDarkestCode = 0xFF;

}  // namespace

std::uint8_t LevelCode(int level, int levelCount) {
  if (levelCount > kMostLevels || level < 1 || level > levelCount) return 0;
  return static_cast<std::uint8_t>(kDarkestCode >> (level - 1));
}

ByteMap QuantizePlane(const ByteMap& plane, std::span<const std::uint8_t> thresholds) {
  const int levels = std::min<int>(static_cast<int>(thresholds.size()), kMostLevels);
  // The code of every gray value, so that each pixel costs one look-up.
  std::array<std::uint8_t, 256> codes{};
  for (int value = 0; value < 256; ++value) {
    for (int k = 0; k < levels; ++k) {
      if (value < thresholds[k]) {
        codes[value] = static_cast<std::uint8_t>(kDarkestCode >> k);
        break;
      }
    }
  }
  ByteMap levelMap(plane.Extent());
  std::ranges::transform(plane.Bytes(), levelMap.Bytes().begin(),
                         [&](std::uint8_t value) { return codes[value]; });
  return levelMap;
}

void BuildLevelMaps(ZoningState& state) {
  if (!state.IsGrayOrColour()) return;
  const int levels =
      std::clamp(state.m_levelCount, 0, static_cast<int>(state.m_levelThresholds.size()));
  state.m_levelMap = QuantizePlane(state.m_gray, std::span(state.m_levelThresholds).first(levels));
}

}  // namespace vesparol::zoning
