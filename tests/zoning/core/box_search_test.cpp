/*
 * Checks the forward search for the next overlapping box in two ways: against indices worked out
 * by hand, and against a plain loop on random input. Both rest on the same contract: a start below
 * zero counts as zero, and the number of boxes stands for no match.
 */
#include "zoning/core/box_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

// The reference for the random test: it asks BoxesOverlap about one box at a time, so its answer
// follows from that predicate alone.
int PlainNextOverlappingBox(const std::vector<Box>& boxes, const Box& box, int from) {
  for (int i = std::max(from, 0); i < std::ssize(boxes); ++i) {
    if (BoxesOverlap(boxes[i], box)) return i;
  }
  // A start past the end skips the loop and also lands here, so from = 9 over five boxes gives 5,
  // not 9.
  return static_cast<int>(boxes.size());
}

TEST(NextOverlappingBox, FindsBoxesSharingAPixelAndSkipsThoseThatOnlyTouch) {
  const std::vector<Box> boxes = {
      {0, 10, 0, 10},    // Touches the left side.
      {10, 20, 20, 30},  // Touches the bottom.
      {19, 25, 19, 25},  // Shares the bottom-right pixel.
      {12, 14, 12, 14},  // Inside.
      {15, 15, 15, 15},  // Empty, but between the sides, as BoxesOverlap takes it.
  };
  const Box box{10, 20, 10, 20};
  EXPECT_EQ(NextOverlappingBox(boxes, box, 0), 2);
  EXPECT_EQ(NextOverlappingBox(boxes, box, 3), 3);
  EXPECT_EQ(NextOverlappingBox(boxes, box, 4), 4);
  EXPECT_EQ(NextOverlappingBox(boxes, box, 5), 5);
  EXPECT_EQ(NextOverlappingBox(boxes, box, 9), 5);
  EXPECT_EQ(NextOverlappingBox(boxes, box, -3), 2);
  EXPECT_EQ(NextOverlappingBox({}, box, 0), 0);
}

// Random boxes, empty and inverted ones and the ends of the int range among them.
TEST(NextOverlappingBox, AgreesWithThePlainSearch) {
  test::Noise noise(1618);
  const auto coordinate = [&] {
    switch (noise.Between(0, 19)) {
      case 0:
        return INT_MIN;
      case 1:
        return INT_MAX;
      default:
        return noise.Between(-20, 60);
    }
  };
  const auto randomBox = [&] {
    Box box{coordinate(), coordinate(), coordinate(), coordinate()};
    // Without the swap a box such as x0 = 30, x1 = 5 stays inverted.
    if (noise.Chance(80)) {
      if (box.x1 < box.x0) std::swap(box.x0, box.x1);
      if (box.y1 < box.y0) std::swap(box.y0, box.y1);
    }
    return box;
  };
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Box> boxes(noise.Between(0, 40));
    for (Box& box : boxes) box = randomBox();
    const Box box = randomBox();
    // The range passes both ends of a list of at most 40 boxes.
    const int from = noise.Between(-2, 42);
    EXPECT_EQ(NextOverlappingBox(boxes, box, from), PlainNextOverlappingBox(boxes, box, from));
  }
}

}  // namespace
}  // namespace vesparol::zoning
