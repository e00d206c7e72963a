// A drawn level map for the tests of the rim measures and of the background marks.

#pragma once

#include <cstdint>

#include "zoning/core/state.h"

namespace vesparol::zoning {

// The extraction's level map holds 0 for the lightest band and 256 >> k for level k.
inline std::uint8_t OneHotLevelCode(int level) {
  return level == 0 ? 0 : static_cast<std::uint8_t>(256 >> level);
}

// A page at 75 dpi with cells of 5 pixels, so bands step by 5; every pixel of the lightest level.
struct LevelPage {
  explicit LevelPage(Size size) {
    state.m_levelMap = ByteMap(size, OneHotLevelCode(0));
    state.m_gray = ByteMap(size, 255);
    state.m_levelCount = kLevelCount;
    state.m_resolution = {75, 75};
    state.m_grid.m_cellWidth = 5;
    state.m_grid.m_cellHeight = 5;
  }

  void Paint(const Box& box, int level) {
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = OneHotLevelCode(level);
    }
  }

  int Add(const BlobRecord& blob) {
    state.m_blobs.push_back(blob);
    return static_cast<int>(state.m_blobs.size()) - 1;
  }

  ZoningState state;
};

}  // namespace vesparol::zoning
