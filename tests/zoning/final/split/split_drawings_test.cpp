#include "zoning/final/split/split_drawings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawn_map.h"
#include "zoning/core/state.h"
#include "zoning/final/split/region_gap.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// A white gray page of 400 x 200 pixels at 75 dpi. There a typed region reaching past a strip by
// up to 15 pixels (8 on average) does not flank it, and the gap margin is 2 x 2 + 1 = 5 pixels.
constexpr Size kPage{400, 200};

ZoningState Page(int bitsPerPixel = kGrayBitsPerPixel) {
  ZoningState state;
  state.m_bitsPerPixel = bitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  if (bitsPerPixel == kColourBitsPerPixel) state.m_planes.fill(ByteMap(kPage, 255));
  return state;
}

int Add(ZoningState& state, const Box& box, RegionClass type, int parent = kNone) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_scores[type] = 1;
  region.m_parent = parent;
  state.m_regions.push_back(region);
  return static_cast<int>(state.m_regions.size()) - 1;
}

int AddStrip(ZoningState& state, const Box& box, int parent = kNone, int textSize = 0) {
  const int index = Add(state, box, RegionClass::DRAWING, parent);
  state.m_regions[index].m_subType = 2;
  state.m_regions[index].m_textSize = textSize;
  return index;
}

// A strip of 60 pixels, short of an inch, on rows 100 to 102.
constexpr Box kStrip{50, 110, 100, 103};
constexpr Box kAbove{40, 120, 60, 95};
constexpr Box kBelow{40, 120, 110, 150};

TEST(RefineSplitDrawings, AStripNeedsTypedRegionsOnBothSidesOrLength) {
  struct StripCase {
    const char* name;
    Box strip;
    int textSize;
    std::vector<Box> typed;
    bool junk;
  };
  const StripCase cases[] = {
      {"flanked above and below", kStrip, 0, {kAbove, kBelow}, false},
      {"text above only", kStrip, 0, {kAbove}, true},
      // 210 pixels: 2.8 inches and more than half the page's 400 columns.
      {"a page rule", {50, 260, 100, 103}, 0, {kAbove}, false},
      // 160 pixels: 2.13 inches, short of half the page.
      {"a long rule beside text of size 5", {50, 210, 100, 103}, 5, {kAbove}, false},
      {"a long rule beside text of size 4", {50, 210, 100, 103}, 4, {kAbove}, true},
      // Upright: its cross sides are left and right.
      {"an upright strip with text left only", {100, 103, 50, 110}, 0, {{20, 95, 40, 120}}, true},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    const int strip = AddStrip(state, c.strip, kNone, c.textSize);
    for (const Box& box : c.typed) Add(state, box, RegionClass::TEXT);
    ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
    const RegionRecord& region = state.m_regions[strip];
    EXPECT_EQ(region.m_type, c.junk ? RegionClass::JUNK : RegionClass::DRAWING);
    EXPECT_EQ(region.m_subType, 2);
  }
}

TEST(RefineSplitDrawings, WithNothingTypedStripsStay) {
  ZoningState state = Page();
  const int strip = AddStrip(state, kStrip);
  Add(state, kAbove, RegionClass::JUNK);
  Add(state, kBelow, RegionClass::TEXT);
  state.m_regions.back().m_excluded = true;
  AddStrip(state, {40, 120, 10, 13});  // Another strip is not typed either.
  ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
  EXPECT_EQ(state.m_regions[strip].m_type, RegionClass::DRAWING);
}

// Text reaching 5 pixels past the strip on every side does not count; the parent then decides.
TEST(RefineSplitDrawings, AStripBarelyFlankedGoesWhenItFollowsItsParentsEdge) {
  struct ParentCase {
    const char* name;
    Box parent;
    bool junk;
  };
  const ParentCase cases[] = {
      {"along the parent's top edge", {50, 250, 100, 180}, true},
      {"far from the parent", {300, 400, 0, 50}, false},
  };
  for (const ParentCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    const int parent = Add(state, c.parent, RegionClass::BACKGROUND);
    const int strip = AddStrip(state, kStrip, parent);
    Add(state, {45, 115, 95, 108}, RegionClass::TEXT);
    ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
    EXPECT_EQ(state.m_regions[strip].m_type, c.junk ? RegionClass::JUNK : RegionClass::DRAWING);
  }
}

TEST(RegionGap, AStripAlongTheTopLeftOfItsParentMeasuresToTheBorders) {
  ZoningState state = Page();
  const int parent = Add(state, {0, 100, 0, 100}, RegionClass::DRAWING);
  const int strip = Add(state, {0, 100, 0, 4}, RegionClass::DRAWING);
  // The window is 105 x 9, sampled every third column: 34 columns of the strip on 4 rows. A point
  // measures min(row, column, 100 - column), to the top and left border or the background beyond
  // the parent: 0 in column 0, 0 1 1 1 in column 99, 0 1 2 3 elsewhere.
  const RegionGap gap = MeasureRegionGap(state, state.m_regions[strip], state.m_regions[parent], 5);
  EXPECT_EQ(gap.measuredShare, 1);
  EXPECT_EQ(gap.withinShare, 1);
  EXPECT_EQ(gap.largestDistance, 3);
  EXPECT_DOUBLE_EQ(gap.meanDistance, 195.0 / 136);
}

TEST(RegionGap, AWindowWithoutTheOtherRegionMeasuresNothing) {
  ZoningState state = Page();
  // Grown by 3, the window is 41 x 41 and sampled every second pixel: 17 x 17 points of a.
  const int a = Add(state, {10, 45, 10, 45}, RegionClass::DRAWING);
  const int b = Add(state, {300, 350, 100, 150}, RegionClass::DRAWING);
  const RegionGap gap = MeasureRegionGap(state, state.m_regions[a], state.m_regions[b], 3);
  EXPECT_EQ(gap.measuredShare, 0);
  EXPECT_EQ(gap.largestDistance, 598);
  EXPECT_EQ(gap.meanDistance, 598);
}

// A flat region: one peak holds every pixel, so the gray score is 2 and each colour's too.
TEST(RefineSplitDrawings, SubTypesFromHistogramPeaks) {
  struct PeakCase {
    const char* name;
    int bitsPerPixel;
    Box box;
    int parts;
    int before;
    int after;
  };
  constexpr Box kFlat{10, 30, 10, 30};   // 400 pixels.
  constexpr Box kSpeck{10, 19, 10, 19};  // 81 pixels: too few to analyse, so no peaks.
  const PeakCase cases[] = {
      {"a flat gray region", kGrayBitsPerPixel, kFlat, 0, 0, 1},
      {"a gray speck", kGrayBitsPerPixel, kSpeck, 0, 1, 0},
      {"a gray speck of three parts", kGrayBitsPerPixel, kSpeck, 3, 0, 1},
      // 2 + 2 + 2 + 2 reaches 8 without a score of 3: the sub-type stays.
      {"a flat colour region", kColourBitsPerPixel, kFlat, 0, 0, 0},
      {"a flat colour region set before", kColourBitsPerPixel, kFlat, 0, 1, 1},
      {"a colour speck", kColourBitsPerPixel, kSpeck, 0, 1, 0},
      {"a colour speck of nine parts", kColourBitsPerPixel, kSpeck, 9, 1, 1},
  };
  for (const PeakCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page(c.bitsPerPixel);
    Paint(state, c.box, {128, 128, 128, 128});
    const int index = Add(state, c.box, RegionClass::PHOTO);
    state.m_regions[index].m_partCount = c.parts;
    state.m_regions[index].m_subType = c.before;
    ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
    EXPECT_EQ(state.m_regions[index].m_subType, c.after);
    EXPECT_TRUE(state.m_regions[index].HasHistograms());
  }
}

// One level holds 316 of 400 pixels, 79 %, short of the 80 % at which a peak holds a histogram
// by itself; the other 84 lie one to a level, at 0 to 83, far below it. The peak stands out of
// them, 79 % in five smoothed bins against 21 % in the other 251, a contrast of about 190: that
// lifts the gray score from 0 to 4, and on a colour page each colour's too, 16 in all. Only few
// gray peaks let a colour stand out so: with three, a third of the pixels each, the gray score is
// 1 and each colour's 0, and the region is spread.
TEST(RefineSplitDrawings, APeakStandingOutOfASpreadHistogramGivesFewPeaks) {
  struct Case {
    const char* name;
    int bitsPerPixel;
    bool threeGrayPeaks;
    int before;
    int after;
  };
  const Case cases[] = {
      {"gray", kGrayBitsPerPixel, false, 0, 1},
      {"colour", kColourBitsPerPixel, false, 0, 1},
      {"colour over three gray peaks", kColourBitsPerPixel, true, 1, 0},
  };
  constexpr Box kBox{10, 30, 10, 30};
  constexpr int kSpreadPixels = 84;
  constexpr std::uint8_t kGrayPeaks[] = {40, 120, 200};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page(c.bitsPerPixel);
    Paint(state, kBox, {200, 200, 200, 200});
    for (int k = 0; k < kBox.Area(); ++k) {
      const int x = kBox.x0 + k % kBox.Width();
      const int y = kBox.y0 + k / kBox.Width();
      if (k < kSpreadPixels) {
        const auto level = static_cast<std::uint8_t>(k);
        Paint(state, {x, x + 1, y, y + 1}, {level, level, level, level});
      }
      if (c.threeGrayPeaks) state.m_gray.At(x, y) = kGrayPeaks[k % 3];
    }
    const int index = Add(state, kBox, RegionClass::PHOTO);
    state.m_regions[index].m_subType = c.before;
    ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
    EXPECT_EQ(state.m_regions[index].m_subType, c.after);
  }
}

// A region whose outline lies below the page, as a hostile list may hold, has no pixel to count.
// It keeps its sub-type, and the regions after it still get theirs.
TEST(RefineSplitDrawings, ARegionOffThePageKeepsItsSubType) {
  ZoningState state = Page();
  const int off = Add(state, {10, 30, 250, 270}, RegionClass::PHOTO);
  state.m_regions[off].m_runs = {};
  state.m_regions[off].m_subType = 1;
  Paint(state, {10, 30, 10, 30}, {128, 128, 128, 128});
  const int flat = Add(state, {10, 30, 10, 30}, RegionClass::PHOTO);
  ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
  EXPECT_EQ(state.m_regions[off].m_subType, 1);
  EXPECT_FALSE(state.m_regions[off].HasHistograms());
  EXPECT_EQ(state.m_regions[flat].m_subType, 1);
}

TEST(RefineSplitDrawings, StripsKeepTheirSubTypeAndAnEmptyListIsDone) {
  ZoningState state = Page();
  const int strip = AddStrip(state, kStrip);
  ASSERT_EQ(RefineSplitDrawings(state), ZS_OK);
  EXPECT_EQ(state.m_regions[strip].m_subType, 2);
  EXPECT_FALSE(state.m_regions[strip].HasHistograms());
  ZoningState empty;
  EXPECT_EQ(RefineSplitDrawings(empty), ZS_OK);
}

}  // namespace
}  // namespace vesparol::zoning
