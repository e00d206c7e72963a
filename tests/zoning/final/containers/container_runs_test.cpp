#include "zoning/final/containers/container_runs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

ZoningState Page(Size size, std::uint8_t gray = 255) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(size, gray);
  return state;
}

RegionRecord BoxRegion(const Box& box, int parent) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_parent = parent;
  return region;
}

std::vector<int> Marked(const RegionMarks& marks) {
  std::vector<int> marked;
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (marks[j]) marked.push_back(j);
  }
  return marked;
}

// The container at index 1 has for parent a root that lies inside it.
ZoningState NestedRegions() {
  ZoningState state = Page({100, 100});
  state.m_regions = {
      BoxRegion({0, 100, 0, 100}, 0),  // 0: the page.
      BoxRegion({10, 60, 10, 60}, 4),  // 1: the container.
      BoxRegion({12, 20, 12, 20}, 1),  // 2: its child,
      BoxRegion({13, 15, 13, 15}, 2),  // 3: and grandchild.
      BoxRegion({30, 40, 30, 40}, 4),  // 4: a root inside it,
      BoxRegion({32, 34, 32, 34}, 4),  // 5: and its child.
      BoxRegion({45, 50, 45, 50}, 0),  // 6: inside, under the page.
      BoxRegion({70, 80, 70, 80}, 7),  // 7: a root outside,
      BoxRegion({72, 74, 72, 74}, 7),  // 8: and its child.
      BoxRegion({50, 58, 50, 58}, kNone), BoxRegion({50, 58, 50, 58}, 99),
  };
  return state;
}

TEST(MarkContainerDescendants, ChildrenOfRegionsInsideOrUnderTheContainerButNeverItself) {
  const ZoningState state = NestedRegions();
  RegionMarks marks(3, false);  // Too short: it grows with the list.
  MarkContainerDescendants(state, 1, marks);
  ASSERT_EQ(marks.size(), state.m_regions.size());
  EXPECT_EQ(Marked(marks), (std::vector<int>{2, 3, 4, 5}));
}

TEST(MarkContainerDescendants, ParentZeroIsFollowedOnlyByRegionZero) {
  const ZoningState state = NestedRegions();
  RegionMarks marks(state.m_regions.size(), false);
  MarkContainerDescendants(state, 0, marks);
  EXPECT_EQ(Marked(marks), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(RebuildContainerRuns, TheMembersPixelsLeaveTheContainer) {
  ZoningState state = Page({20, 10});
  state.m_regions = {BoxRegion({0, 20, 0, 10}, 0), BoxRegion({2, 12, 1, 7}, 0),
                     BoxRegion({5, 8, 3, 5}, 1), BoxRegion({0, 4, 0, 3}, 0)};
  RegionRecord& container = state.m_regions[1];
  ASSERT_EQ(container.BuildRunsAndHistograms(state.Planes()), ZS_OK);
  const OutlinePolygon outline = container.m_outline;

  ASSERT_EQ(RebuildContainerRuns(state, 1), ZS_OK);
  EXPECT_EQ(container.m_runs, test::DrawRuns({"##########", "##########", "###...####",
                                              "###...####", "##########", "##########"},
                                             {2, 1}));
  EXPECT_EQ(container.m_area, 54);
  EXPECT_EQ(container.m_histograms[0][255], 60);  // Still over the whole outline.
  EXPECT_EQ(container.m_outline, outline);
  EXPECT_EQ(container.m_box, (Box{2, 12, 1, 7}));
}

TEST(RebuildContainerRuns, AContainerItsMembersFillKeepsItsRuns) {
  ZoningState state = Page({20, 10});
  state.m_regions = {BoxRegion({2, 12, 1, 7}, 0), BoxRegion({2, 12, 1, 7}, 0)};
  RegionRecord& container = state.m_regions[0];
  ASSERT_EQ(container.BuildRunsAndHistograms(state.Planes()), ZS_OK);
  const RunShape runs = container.m_runs;

  ASSERT_EQ(RebuildContainerRuns(state, 0), ZS_OK);
  EXPECT_EQ(container.m_runs, runs);
  EXPECT_EQ(container.m_area, 60);
  EXPECT_TRUE(container.HasHistograms());
  EXPECT_EQ(RebuildContainerRuns(state, 2), ZS_OK);  // No such region.
}

// Gray 200 lies in the level band [180, 210) and the peak [195, 205): growth takes 180 to 209.
constexpr GrayBands kPanelBands{180, 210, 195, 205};

TEST(RebuildContainerRunsGrown, AMemberGrownToTheEdgesLeavesTheContainerItsRim) {
  ZoningState state = Page({9, 5}, 200);
  state.m_gray.At(4, 2) = 0;
  state.m_regions = {BoxRegion({0, 9, 0, 5}, 0), BoxRegion({4, 5, 2, 3}, 0)};

  ASSERT_EQ(RebuildContainerRunsGrown(state, 0, kPanelBands), ZS_OK);
  EXPECT_EQ(state.m_regions[0].m_runs,
            test::DrawRuns({"#########", "#.......#", "#.......#", "#.......#", "#########"}));
  EXPECT_EQ(state.m_regions[0].m_area, 24);
}

TEST(RebuildContainerRunsGrown, GrowthStopsAtTheFirstPixelOffTheBand) {
  struct Case {
    GrayBands bands;
    std::string middleRow;
  };
  const Case cases[] = {
      // 209 is the last value taken, 210 the first refused; the run ends come back.
      {kPanelBands, "#.....###"},
      // A band of one value grows nothing.
      {{200, 201, 200, 201}, "####.####"},
  };
  for (const Case& c : cases) {
    // The rows above and below are white, so only the middle row grows.
    ZoningState state = Page({9, 3});
    for (int x = 0; x < 9; ++x) state.m_gray.At(x, 1) = 200;
    state.m_gray.At(2, 1) = 209;
    state.m_gray.At(4, 1) = 0;
    state.m_gray.At(6, 1) = 210;
    state.m_regions = {BoxRegion({0, 9, 0, 3}, 0), BoxRegion({4, 5, 1, 2}, 0)};
    ASSERT_EQ(RebuildContainerRunsGrown(state, 0, c.bands), ZS_OK);
    EXPECT_EQ(state.m_regions[0].m_runs, test::DrawRuns({"#########", c.middleRow, "#########"}))
        << c.middleRow;
  }
}

}  // namespace
}  // namespace vesparol::zoning
