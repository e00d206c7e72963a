/*
 * Tests the steps that merge overlapping frames, choose between them and drop misfits. They change
 * the list in place, and for merging and choosing its order matters, since frames are taken in
 * turn from the front and ties go to the earlier one. Choosing and dropping judge a frame against
 * the format, here 20 by 10, and against the image's borders.
 */
#include "imagelib/finders/film/core/frame_lists.h"

#include <gtest/gtest.h>

#include <vector>

#include "imagelib/core/box_index.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using Boxes = std::vector<Box>;

constexpr Size kImage{100, 100};
constexpr FrameFormat kFormat{.longSide = 20, .shortSide = 10, .middle = 15};

Frames FramesOf(const Boxes& boxes) {
  Frames frames;
  for (const Box& box : boxes) frames.push_back(ComponentFromShape(test::BoxShape(box)));
  return frames;
}

TEST(FrameLists, MergingGrowsEachBoxInOnePassDownTheList) {
  // In the third case the first box passes over the one at x = 15, then grows to x = 20 with the
  // last. When the passed-over box has its turn, it overlaps the grown one and takes it in, so the
  // result stands at that later place. In the fourth case the box at x = 15 comes first and meets
  // nothing, so two overlapping boxes remain.
  const struct {
    const char* name;
    Boxes before, after;
  } cases[] = {
      {"touching", {{0, 10, 0, 10}, {10, 20, 0, 10}}, {{0, 10, 0, 10}, {10, 20, 0, 10}}},
      {"the grown box takes a later one",
       {{0, 10, 0, 10}, {50, 60, 0, 10}, {8, 20, 8, 20}, {15, 25, 0, 5}},
       {{0, 25, 0, 20}, {50, 60, 0, 10}}},
      {"one that was passed over takes the grown box in its own turn",
       {{0, 10, 0, 10}, {50, 60, 0, 10}, {15, 25, 0, 5}, {8, 20, 8, 20}},
       {{50, 60, 0, 10}, {0, 25, 0, 20}}},
      {"but not if its turn is over",
       {{15, 25, 0, 5}, {0, 10, 0, 10}, {8, 20, 8, 20}},
       {{15, 25, 0, 5}, {0, 20, 0, 20}}},
  };
  for (const auto& [name, before, after] : cases) {
    Frames frames = FramesOf(before);
    ASSERT_EQ(MergeOverlappingFrames(frames, kImage), VS_OK);
    EXPECT_EQ(BoxesOf(frames), after) << name;
    // A merged frame is a full rectangle, not the union of the old shapes.
    for (const ShapeRecord& frame : frames) EXPECT_EQ(frame.m_area, frame.m_box.Area()) << name;
  }
}

TEST(FrameLists, OfOverlappingFramesTheBetterOrElseTheEarlierStays) {
  const Box exact{5, 25, 5, 15};
  const Box alsoExact{20, 40, 10, 20};
  const Box tooShort{10, 28, 10, 20};
  const Box onTheBorder{0, 20, 8, 18};
  // The first pair ties. In the other lists the exact frame wins from second place: one rival is
  // 18 long instead of 20, the other has the right size but touches the border at x = 0.
  for (const Boxes& boxes :
       {Boxes{exact, alsoExact}, Boxes{tooShort, exact}, Boxes{onTheBorder, exact, tooShort}}) {
    Frames frames = FramesOf(boxes);
    ResolveFrameOverlaps(frames, kFormat, kImage);
    EXPECT_EQ(BoxesOf(frames), Boxes{exact});
  }
}

TEST(FrameLists, AMisfitHasMoreThanFivePointsAgainstIt) {
  const Box half{5, 15, 5, 15};
  const Box twoSidesAndThreeTenths{0, 26, 0, 10};
  // The cases fit one point for each tenth that a side is off and one for each border touched. The
  // first frame is half the long side and has 5, the fourth has 3 + 2 = 5, and both stay. The
  // fifth has 4 + 2 = 6 and goes.
  Frames frames = FramesOf({half,
                            {0, 10, 5, 15},
                            {5, 13, 5, 15},
                            twoSidesAndThreeTenths,
                            {72, 100, 90, 100},
                            {5, 37, 5, 15}});
  RemoveMisfits(frames, kFormat, kImage);
  EXPECT_EQ(BoxesOf(frames), (Boxes{half, twoSidesAndThreeTenths}));
}

}  // namespace
}  // namespace vesparol::imagelib
