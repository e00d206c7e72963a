/*
 * Tests MeasureBlankFrame, which gives the share of a shape's pixels that lie near a very bright
 * mean.
 */
#include "imagelib/finders/common/blank_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

TEST(BlankFrame, IsTheShareNearAVeryBrightMean) {
  const struct {
    std::array<std::uint8_t, 4> levels;
    double share;
  } cases[] = {
      {{230, 230, 230, 230}, 1.0},  {{223, 223, 223, 224}, 0.0},  // Mean 223.25.
      {{223, 223, 224, 224}, 1.0},                                // Mean 223.5, which rounds up.
      {{222, 224, 224, 250}, 1.0},   // Mean 230: 8 darker is near, and so is anything lighter.
      {{221, 225, 224, 250}, 0.75},  // 9 darker is not.
  };
  // The rounded mean has to reach 224: a mean of 223.25 gives 0 even though the levels hardly
  // differ.
  for (const auto& [levels, share] : cases) {
    ByteMap gray({5, 3}, 0);
    std::ranges::copy(levels, gray.Row(1, {1, 5}).begin());
    // The shape is 8 wide, but the map ends after the four levels, so the part beyond the edge
    // must not count. The map is 0 around the levels, which would pull the mean down if it were
    // read.
    EXPECT_EQ(MeasureBlankFrame(test::BoxShape({1, 9, 1, 2}), gray), share)
        << testing::PrintToString(levels);
  }
}

TEST(BlankFrame, WhatCannotBeMeasuredIsNotBlank) {
  const ByteMap white({5, 5}, 255);
  ShapeRecord frame = test::BoxShape({0, 5, 0, 5});
  EXPECT_EQ(MeasureBlankFrame(frame, ByteMap()), 0);
  frame.m_outline.clear();
  EXPECT_EQ(MeasureBlankFrame(frame, white), 0);
}

}  // namespace
}  // namespace vesparol::imagelib
