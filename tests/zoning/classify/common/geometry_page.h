// A page at 75 dpi for the geometry tests: gray rectangles drawn on white paper, cut into levels
// by the first stage, with region 0 the paper's background level over the whole page and its own
// parent. Further regions are rectangles added by hand.

#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numeric>
#include <vector>

#include "support/drawn_map.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"

namespace vesparol::zoning::test {

inline constexpr int kDpi = 75;
inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kPaper = 255;

inline double ScoreSum(const RegionRecord& region) {
  return std::accumulate(region.m_scores.byClass.begin(), region.m_scores.byClass.end(), 0.0) +
         region.m_scores.spare;
}

class GeometryPage {
 public:
  explicit GeometryPage(Size size) : m_size(size), m_gray(size, kPaper) {}

  GeometryPage& Paint(const Box& box, std::uint8_t gray = kBlack) {
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) m_gray.At(x, y) = gray;
    }
    return *this;
  }

  // Runs the first stage and adds the page's background.
  ZoningState& Zone() {
    std::vector<std::uint8_t> rgb;
    for (const std::uint8_t value : m_gray.Bytes()) rgb.insert(rgb.end(), 3, value);
    EXPECT_EQ(SetImage(m_state, kDpi, m_size, rgb), ZS_OK);
    EXPECT_EQ(RunStage1(m_state), ZS_OK);
    RegionRecord& page = Add(m_size.Bounds(), false);
    page.m_isBackgroundLevel = true;
    return m_state;
  }

  // The level of a gray value, counted from 1, the darkest; 0 above every threshold.
  int LevelOf(std::uint8_t gray) const {
    int level = 1;
    for (const std::uint8_t threshold : m_state.m_levelThresholds) {
      if (gray < threshold) return level;
      ++level;
    }
    return 0;
  }

  // A rectangle on the paper's level under region 0.
  RegionRecord& Add(const Box& box, bool fromText = true) {
    RegionRecord& region = m_state.m_regions.emplace_back();
    region.ReplaceShape(vesparol::test::BoxShape(box));
    region.m_fromText = fromText;
    region.m_parent = 0;
    region.m_level = LevelOf(kPaper);
    region.m_textSize = kNoTextSize;
    return region;
  }

  ZoningState& State() { return m_state; }

 private:
  Size m_size;
  ByteMap m_gray;
  ZoningState m_state;
};

}  // namespace vesparol::zoning::test
