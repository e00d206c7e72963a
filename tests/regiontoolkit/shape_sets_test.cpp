/*
 * Checks union, overlap and erasure of shape records against loops that test one pixel at a time.
 * The random records have boxes that do not fit their runs, which shows how far each operation
 * relies on the box: the rows are bounded by the boxes, whereas the columns follow the runs, cut
 * only at the right for intersections. Two drawn cases then fix when boxes count as overlapping
 * and which fields a union in place may change.
 */
#include "regiontoolkit/shape_sets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

constexpr Size kImage{14, 8};

// Has empty and abutting runs, reaches out of the image, and has a box unrelated to its runs.
ShapeRecord RandomUntidyShape(Noise& noise) {
  ShapeRecord shape;
  for (int y = noise.Between(0, 3); y < kImage.height + 2; y += noise.Between(1, 2)) {
    for (int x = noise.Between(-6, 6); x < kImage.width + 4; x += noise.Between(0, 4)) {
      const int start = x;
      x += noise.Between(0, 5);
      shape.m_runs.AppendRun(y, {start, x});
    }
  }
  // The box is drawn apart from the runs but is never empty, as its lowest right and bottom sides
  // exceed its highest left and top ones.
  shape.m_box = {noise.Between(-2, 6), noise.Between(7, 17), noise.Between(-2, 3),
                 noise.Between(4, 11)};
  return shape;
}

bool Covers(const ShapeRecord& shape, int x, int y) {
  // Runs are half-open, so an empty run covers nothing and of two abutting runs just one covers
  // the pixel at the seam.
  return std::ranges::any_of(shape.m_runs.Row(y),
                             [x](Range run) { return run.start <= x && x < run.end; });
}

TEST(ShapeSets, UnionAgreesWithTestingEveryPixel) {
  Noise noise(3);
  for (int trial = 0; trial < 500; ++trial) {
    const ShapeRecord a = RandomUntidyShape(noise);
    const ShapeRecord b = RandomUntidyShape(noise);
    LabelMap expected(kImage);
    for (int y = 0; y < kImage.height; ++y) {
      // The rows run from the upper box's top to the lower box's bottom, and on them either shape
      // counts even outside its own box.
      if (y < std::min(a.m_box.y0, b.m_box.y0) || y >= std::max(a.m_box.y1, b.m_box.y1)) continue;
      for (int x = 0; x < kImage.width; ++x) expected.At(x, y) = Covers(a, x, y) || Covers(b, x, y);
    }
    ASSERT_EQ(UniteRunShapes(a, b, kImage), DrawRuns(Rows(expected))) << "trial " << trial;
  }
}

TEST(ShapeSets, IntersectionAgreesWithTestingEveryPixel) {
  Noise noise(4);
  for (int trial = 0; trial < 500; ++trial) {
    SCOPED_TRACE(trial);
    const ShapeRecord a = RandomUntidyShape(noise);
    const ShapeRecord b = RandomUntidyShape(noise);
    LabelMap map(kImage);
    // The map holds no background, so each pixel that gets erased shows up as a change.
    for (Label& pixel : map.Bytes()) pixel = noise.Chance(50) ? kLabelMark : kLabelForeground;

    int overlap = 0;
    ShapeIntersection onMap;
    LabelMap erased = map;
    for (int y = std::max(a.m_box.y0, b.m_box.y0); y < std::min(a.m_box.y1, b.m_box.y1); ++y) {
      // Columns start at 0 and end at the smaller right side; the left sides of the boxes play no
      // part.
      for (int x = 0; x < std::min(a.m_box.x1, b.m_box.x1); ++x) {
        if (!Covers(a, x, y) || !Covers(b, x, y)) continue;
        ++overlap;
        // The overlap has been counted by now, since it does not depend on the map. Testing the
        // upper limits is enough because x starts at 0 and the runs are on rows from 0 on.
        if (x >= map.Width() || y >= map.Height()) continue;
        ++onMap.count;
        onMap.differing += map.At(x, y) != kLabelMark;
        erased.At(x, y) = kLabelBackground;
      }
    }

    ASSERT_EQ(MeasureRunShapeOverlap(a, b), overlap);
    const ShapeIntersection measured = MeasureRunShapeIntersection(a, b, map, kLabelMark);
    ASSERT_EQ(measured.count, onMap.count);
    ASSERT_EQ(measured.differing, onMap.differing);
    EraseRunShapeIntersection(map, a, b);
    ASSERT_EQ(Rows(map), Rows(erased));
  }
}

TEST(ShapeSets, SharedPixelsNeedBoxesThatOverlap) {
  const RunShape bar = DrawRuns({"########"});
  // The boxes have just column 4 in common, yet the runs share columns 0 to 4 up to the smaller
  // right side, so the count is 5. Boxes that merely touch at column 5 do not overlap.
  EXPECT_EQ(CountSharedPixels({bar, {0, 5, 0, 1}}, {bar, {4, 8, 0, 1}}), 5);
  EXPECT_EQ(CountSharedPixels({bar, {0, 5, 0, 1}}, {bar, {5, 8, 0, 1}}), 0);
}

TEST(ShapeSets, UnitingRecordsChangesOnlyTheRunsAndOnlyOnSuccess) {
  const ShapeRecord original = BoxShape({2, 5, 1, 2});
  const ShapeRecord neighbour = BoxShape({5, 9, 1, 3});
  ShapeRecord target = original;
  // An image 2 wide ends where these shapes begin, so nothing is left of the union and the target
  // keeps its runs.
  EXPECT_FALSE(UniteRecordRunShapes(target, neighbour, {2, 9}));
  EXPECT_EQ(target.m_runs, original.m_runs);

  EXPECT_TRUE(UniteRecordRunShapes(target, neighbour, kImage));
  EXPECT_EQ(target.m_runs, DrawRuns({"#######", "...####"}, {2, 1}));
  EXPECT_EQ(target.m_outline, original.m_outline);
  // The box still ends at column 5 although the runs now reach column 9, so box, outline and area
  // describe the record before the union.
  EXPECT_EQ(target.m_box, original.m_box);
  EXPECT_EQ(target.m_area, original.m_area);
}

}  // namespace
}  // namespace vesparol::test
