#include "zoning/final/split/strip_split.h"

#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{120, 80};
constexpr Box kBlock{10, 60, 10, 40};

RegionRecord Boxed(const Box& box, RegionClass type, int parent) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_outline = BoxOutline(box);
  region.m_type = type;
  region.m_parent = parent;
  region.m_scores[type] = 1;
  return region;
}

// A white page whose list holds a root background, the block of text under the container at
// index 2, and that container.
ZoningState Page() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_regions.push_back(Boxed(kPage.Bounds(), RegionClass::BACKGROUND, 0));
  RegionRecord block = Boxed(kBlock, RegionClass::TEXT, 2);
  block.m_subType = 1;
  block.m_textSize = 12;
  block.m_level = 3;
  state.m_regions.push_back(block);
  RegionRecord container = Boxed(kPage.Bounds(), RegionClass::DRAWING, 0);
  container.m_isContainer = true;
  state.m_regions.push_back(container);
  return state;
}

// The block's 30 rows as bins. Lines at bins [2, 8), [10, 16) and [25, 29); between the second
// and the third a gap of 9 bins whose emptiest stretch is the 6 bins [18, 24).
std::vector<ProfileBin> BlockBins() {
  std::vector<ProfileBin> bins(30, {50, 20, 0.4});
  const int gapInk[] = {4, 2, 0, 0, 0, 0, 0, 0, 3};
  for (int b = 16; b < 25; ++b) bins[b] = {50, gapInk[b - 16], gapInk[b - 16] / 50.0};
  return bins;
}

const std::vector<Range> kSegments{{2, 8}, {10, 16}, {25, 29}};

ProfileCuts CutsOf(const std::vector<ProfileBin>& bins, const SegmentMarks& marks,
                   double firstBinEdge = kBlock.y0) {
  return {.bins = bins, .segments = kSegments, .marks = marks, .firstBinEdge = firstBinEdge};
}

TEST(StripSplit, TheBlockIsCutInTheMiddleOfItsEmptiestStretch) {
  ZoningState state = Page();
  const std::vector<ProfileBin> bins = BlockBins();
  const SegmentMarks marks{.solid = {false, false, false}, .cuts = {false, true}};

  ASSERT_TRUE(SplitRegionAtCuts(state, 1, CutsOf(bins, marks)));

  // The middle third of [18, 24) is the cut: [20, 22), rows 30 and 31.
  ASSERT_EQ(state.m_regions.size(), 4u);
  const RegionRecord& upper = state.m_regions[2];
  const RegionRecord& lower = state.m_regions[3];
  EXPECT_EQ(upper.m_box, (Box{10, 60, 10, 30}));
  EXPECT_EQ(upper.m_outline, Quadrilateral({10, 30}, {60, 30}, {60, 10}, {10, 10}));
  EXPECT_EQ(lower.m_box, (Box{10, 60, 32, 40}));
  EXPECT_EQ(upper.m_area, 1000);
  EXPECT_EQ(lower.m_area, 400);
  ASSERT_TRUE(lower.HasHistograms());
  EXPECT_EQ(lower.m_histograms[0][255], 400);

  // Both are text, the parts they hold whole, and the container moved down to index 1.
  EXPECT_EQ(upper.m_partCount, 2);
  EXPECT_EQ(lower.m_partCount, 1);
  for (int j = 2; j < 4; ++j) {
    const RegionRecord& strip = state.m_regions[j];
    EXPECT_EQ(strip.m_type, RegionClass::TEXT);
    EXPECT_EQ(strip.m_subType, 1);
    EXPECT_EQ(strip.m_parent, 1);
    EXPECT_EQ(strip.m_index, j);
    EXPECT_EQ(strip.m_textSize, 12);
    EXPECT_EQ(strip.m_level, 3);
    EXPECT_TRUE(strip.m_final);
    EXPECT_GT(strip.m_scores[RegionClass::TEXT], 0.99);
  }
}

TEST(StripSplit, AStripWithASolidSegmentIsOneDrawingPiece) {
  ZoningState state = Page();
  const std::vector<ProfileBin> bins = BlockBins();
  const SegmentMarks marks{.solid = {false, true, false}, .cuts = {true, true}};

  ASSERT_TRUE(SplitRegionAtCuts(state, 1, CutsOf(bins, marks)));

  // The first gap, [8, 10), is cut where it is: two bins of equal ink.
  ASSERT_EQ(state.m_regions.size(), 5u);
  EXPECT_EQ(state.m_regions[2].m_box, (Box{10, 60, 10, 18}));
  const RegionRecord& rule = state.m_regions[3];
  EXPECT_EQ(rule.m_box, (Box{10, 60, 20, 30}));
  EXPECT_EQ(rule.m_type, RegionClass::DRAWING);
  EXPECT_EQ(rule.m_subType, 2);
  EXPECT_EQ(rule.m_partCount, 1);
  EXPECT_GT(rule.m_scores[RegionClass::DRAWING], rule.m_scores[RegionClass::TEXT]);
  EXPECT_EQ(state.m_regions[4].m_type, RegionClass::TEXT);
}

TEST(StripSplit, StripsOfARootAreRootsThemselves) {
  ZoningState state = Page();
  state.m_regions[1].m_parent = 1;
  const std::vector<ProfileBin> bins = BlockBins();
  const SegmentMarks marks{.solid = {false, false, false}, .cuts = {false, true}};

  ASSERT_TRUE(SplitRegionAtCuts(state, 1, CutsOf(bins, marks)));

  EXPECT_EQ(state.m_regions[2].m_parent, 2);
  EXPECT_EQ(state.m_regions[3].m_parent, 3);
}

TEST(StripSplit, NothingChangesWithoutACutOrWhenAStripWouldCoverNoRow) {
  const std::vector<ProfileBin> bins = BlockBins();
  const SegmentMarks none{.solid = {false, false, false}, .cuts = {false, false}};
  const SegmentMarks cut{.solid = {false, false, false}, .cuts = {false, true}};
  struct Case {
    const char* name;
    const SegmentMarks& marks;
    double firstBinEdge;
  };
  // Bins placed 40 rows above the block put the first strip wholly above it.
  const Case cases[] = {{"no cut", none, kBlock.y0}, {"no row", cut, kBlock.y0 - 40.0}};
  for (const Case& c : cases) {
    ZoningState state = Page();
    EXPECT_FALSE(SplitRegionAtCuts(state, 1, CutsOf(bins, c.marks, c.firstBinEdge))) << c.name;
    ASSERT_EQ(state.m_regions.size(), 3u) << c.name;
    EXPECT_EQ(state.m_regions[1].m_box, kBlock) << c.name;
  }
}

}  // namespace
}  // namespace vesparol::zoning
