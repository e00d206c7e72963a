#include "zoning/final/aligned/aligned_regions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aligned_page.h"
#include "zoning/final/aligned/region_lines.h"

namespace vesparol::zoning {
namespace {

TEST(AlignedLineMeasures, OnlyTopLevelTypedRegionsTakePart) {
  ZoningState state = AlignedPage();
  AddRegion(state, {10, 50, 10, 30});
  AddRegion(state, {60, 90, 10, 30}, RegionClass::PHOTO);
  AddRegion(state, {10, 50, 40, 60});
  state.m_regions.back().m_excluded = true;
  AddRegion(state, {60, 90, 40, 60});
  state.m_regions.back().m_isContainer = true;
  AddRegion(state, {10, 50, 70, 90});
  state.m_regions.back().m_hasContainer = true;
  AddRegion(state, {60, 90, 70, 90}, RegionClass::BACKGROUND);

  const AlignedMeasures measures = MeasureAlignedLines(state);

  ASSERT_EQ(measures.size(), 7u);
  const std::vector<bool> expected{false, true, true, false, false, false, false};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(measures[i].candidate, expected[i]) << i;
}

// Such a region still takes part, so that a set grown around another can take it in.
TEST(AlignedLineMeasures, ARegionWithoutPixelsOrParentTakesPartUnmeasured) {
  ZoningState state = AlignedPage();
  Ink(state, {10, 50, 10, 30});
  AddRegion(state, {10, 50, 10, 30}, RegionClass::TEXT, 7);
  AddRegion(state, {60, 60, 10, 30});

  const AlignedMeasures measures = MeasureAlignedLines(state);

  for (const int i : {1, 2}) {
    EXPECT_TRUE(measures[i].candidate);
    EXPECT_EQ(measures[i].rows.extent, 0);
    EXPECT_EQ(measures[i].rows.PeakCount(), 0);
    EXPECT_EQ(measures[i].columns.PeakCount(), 0);
  }
}

// Rows are y - x t and columns x + y t: over the corners of (10, 70, 20, 60) with t = 0.1 the
// rows run from 20 - 7 = 13 to 60 - 1 = 59 and the columns from 10 + 2 = 12 to 70 + 6 = 76.
TEST(AlignedLineMeasures, BandsFollowThePageSkew) {
  struct Case {
    double tangent;
    double rowStart;
    int rowExtent;
    double columnStart;
    int columnExtent;
  };
  for (const Case& c : {Case{0, 20, 40, 10, 60}, Case{0.1, 13, 46, 12, 64}}) {
    ZoningState state = AlignedPage();
    state.m_skew = std::atan(c.tangent);
    AddRegion(state, {10, 70, 20, 60});

    const AlignedMeasures measures = MeasureAlignedLines(state);

    EXPECT_NEAR(measures[1].rows.start, c.rowStart, 1e-9) << c.tangent;
    EXPECT_EQ(measures[1].rows.extent, c.rowExtent) << c.tangent;
    EXPECT_NEAR(measures[1].columns.start, c.columnStart, 1e-9) << c.tangent;
    EXPECT_EQ(measures[1].columns.extent, c.columnExtent) << c.tangent;
  }
}

// A line of ink two rows thick that descends one row every ten columns lies on two or three
// slanted rows when the page is turned the same way, and on fourteen upright ones; the peaks are
// smoothed a little wider.
TEST(AlignedLineMeasures, TheRowProfileFollowsTheSkew) {
  for (const double tangent : {0.1, 0.0}) {
    ZoningState state = AlignedPage();
    state.m_skew = std::atan(tangent);
    const Box box{20, 140, 30, 80};
    AddRegion(state, box);
    for (int x = box.x0; x < box.x1; ++x) {
      const int top = 40 + (x - box.x0) / 10;
      Ink(state, {x, x + 1, top, top + 2});
    }

    const AlignedMeasures measures = MeasureAlignedLines(state);

    ASSERT_EQ(measures[1].rows.PeakCount(), 1) << tangent;
    const Range peak = measures[1].rows.peaks[0];
    if (tangent > 0) {
      EXPECT_LE(peak.Length(), 6);
    } else {
      EXPECT_GE(peak.Length(), 13);
    }
  }
}

// Three lines of seven rows with five rows between them, in which a fifth of the columns is inked.
void DrawThreeLines(ZoningState& state, const Box& box) {
  for (const int top : {0, 12, 24}) Ink(state, {box.x0, box.x1, box.y0 + top, box.y0 + top + 7});
  const int inkedColumns = box.Width() / 5;
  for (const int top : {7, 19}) {
    Ink(state, {box.x0, box.x0 + inkedColumns, box.y0 + top, box.y0 + top + 5});
  }
}

AlignedMeasures MeasureThreeLines(const Box& box, bool inkedGaps) {
  ZoningState state = AlignedPage();
  AddRegion(state, box);
  DrawThreeLines(state, box);
  if (!inkedGaps) {
    for (const int top : {7, 19})
      for (int y = box.y0 + top; y < box.y0 + top + 5; ++y)
        for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = 0;
  }
  return MeasureAlignedLines(state);
}

// Under an inch each way with ink between them, the lines are the tall letters of one.
TEST(AlignedLineMeasures, TheLinesOfASmallRegionJoinAcrossInkedGaps) {
  const AlignedMeasures wide = MeasureThreeLines({10, 110, 10, 41}, true);
  ASSERT_EQ(wide[1].rows.PeakCount(), 3);
  const AlignedMeasures small = MeasureThreeLines({10, 70, 10, 41}, true);
  ASSERT_EQ(small[1].columns.PeakCount(), 1);
  ASSERT_EQ(small[1].rows.PeakCount(), 1);
  EXPECT_EQ(small[1].rows.peaks[0],
            (Range{wide[1].rows.peaks[0].start, wide[1].rows.peaks[2].end}));
  EXPECT_EQ(MeasureThreeLines({10, 70, 10, 41}, false)[1].rows.PeakCount(), 3);
}

// ---- The whole pass.

// Three words of one line, each 16 rows thick, 8 columns apart.
TEST(GroupAlignedRegions, MergedPiecesLeaveTheList) {
  ZoningState state = AlignedPage();
  const std::vector<Box> words{{20, 60, 50, 66}, {68, 110, 50, 66}, {118, 150, 50, 66}};
  AddRegion(state, {200, 280, 150, 190}, RegionClass::PHOTO);
  Ink(state, {200, 280, 150, 190}, 2);
  for (const Box& word : words) {
    AddRegion(state, word);
    Ink(state, word);
  }
  // A child of the last word, which goes to the word's parent with it.
  AddRegion(state, {130, 140, 55, 60}, RegionClass::JUNK, 4);
  state.m_regions.back().m_excluded = true;
  state.m_groupIds = {10, 11, 12, 13, 14, 15};

  ASSERT_EQ(GroupAlignedRegions(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 4u);
  const RegionRecord& line = state.m_regions[2];
  EXPECT_EQ(line.m_type, RegionClass::TEXT);
  EXPECT_EQ(line.m_box, (Box{20, 150, 50, 66}));
  EXPECT_EQ(line.m_area, 130 * 16);
  EXPECT_EQ(line.m_orientation, 0);
  EXPECT_EQ(line.m_partCount, 1);
  EXPECT_EQ(state.m_regions[3].m_parent, 0);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{10, 11, 12, 15}));
}

}  // namespace
}  // namespace vesparol::zoning
