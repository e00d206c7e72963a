/*
 * One scene holds candidates that must go for covering too much bed, or for overlapping a larger
 * or earlier one, whatever their confidence.
 */
#include "imagelib/finders/photo/selection/region_fill.h"

#include <gtest/gtest.h>

#include "imagelib/finders/photo/selection/candidate_lists.h"
#include "regiontoolkit/map_rects.h"

namespace vesparol::imagelib {
namespace {

TEST(RegionFill, DropsCandidatesOnTheBedAndThenTheSmallerOfTwo) {
  VardenmorContext context = test::BedWith({{{0, 300, 0, 300}, 9},        // One pixel too many.
                                            {{0, 200, 0, 200}, 1},        // A square inch of bed.
                                            {{520, 560, 520, 560}, 9},    // Inside the next.
                                            {{500, 700, 500, 700}, 2},    //
                                            {{600, 800, 600, 800}, 9}});  // As large, but later.
  // The first candidate covers all 10001 background pixels and goes; the second covers 10000 and
  // stays.
  LabelMap items(context.ImageSize(), kLabelForeground);
  ClearRect(items, {0, 100, 0, 100});
  items.At(250, 250) = kLabelBackground;

  MeasureRegionFill(context, items);
  ASSERT_THAT(context.m_regions,
              test::AreProposals({{{0, 200, 0, 200}, 1}, {{500, 700, 500, 700}, 2}}));
  // BedWith sets the whole gray map to 128, so the entire area of a survivor is counted at that
  // level.
  EXPECT_EQ(context.m_regions[1].m_histograms.at(0)[128], 200 * 200);
}

}  // namespace
}  // namespace vesparol::imagelib
