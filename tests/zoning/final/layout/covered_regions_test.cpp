#include "zoning/final/layout/covered_regions.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// A filled box whose only evidence is for its type.
RegionRecord Region(const Box& box, RegionClass type) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_parent = 0;
  region.m_scores[type] = 1;
  return region;
}

ZoningState StateWith(std::vector<RegionRecord> regions) {
  ZoningState state;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap({600, 400}, 255);
  state.m_regions = std::move(regions);
  return state;
}

// A region whose score of 1 for its type was joined by a JUNK score raised by `boost`, the
// largest score: 1 + boost over the sum 2 + boost.
double JunkScoreAfter(double boost) { return (1 + boost) / (2 + boost); }

struct DemotionCase {
  const char* name;
  RegionClass largeType;
  Box large;
  Box small;
  double boost;  // 0 when the small region stays.
};

void ExpectOutcome(const DemotionCase& c, const RegionRecord& small) {
  if (c.boost == 0) {
    EXPECT_EQ(small.m_type, RegionClass::TEXT);
    EXPECT_EQ(small.m_scores[RegionClass::JUNK], 0);
  } else {
    EXPECT_EQ(small.m_type, RegionClass::JUNK);
    EXPECT_NEAR(small.m_scores[RegionClass::JUNK], JunkScoreAfter(c.boost), 1e-12);
  }
}

// A photo of 400 x 250 = 100,000 pixels, a table of 250 x 200 = 50,000.
constexpr Box kPhoto{0, 400, 0, 250};
constexpr Box kTable{0, 250, 0, 200};

TEST(CoveredRegions, SmallRegionsLyingOnALargeOneBecomeJunk) {
  const DemotionCase cases[] = {
      {"900 pixels wholly on a photo", RegionClass::PHOTO, kPhoto, {100, 130, 100, 130}, 0.1},
      {"1,100 pixels are too large", RegionClass::PHOTO, kPhoto, {100, 144, 100, 125}, 0},
      {"1,000 pixels, a hundredth", RegionClass::PHOTO, kPhoto, {100, 140, 100, 125}, 0.1},
      {"half on the photo", RegionClass::PHOTO, kPhoto, {385, 415, 100, 130}, 0.05},
      {"49 of 100 columns on it", RegionClass::PHOTO, kPhoto, {351, 451, 100, 109}, 0},
      // In a table the area does not matter once half is covered: 60 of 100 columns.
      {"a fifth of a table", RegionClass::TABLE, kTable, {190, 290, 50, 150}, 0.06},
      {"40 of 100 columns on a table", RegionClass::TABLE, kTable, {210, 310, 50, 150}, 0},
      {"a quarter of a speck on a table", RegionClass::TABLE, kTable, {245, 265, 100, 120}, 0.05},
      {"a fifth of a speck on a table", RegionClass::TABLE, kTable, {246, 266, 100, 120}, 0},
      // 200 x 2, a tenth covered: aspect 100 gives 0.05 + 9 x 0.05.
      {"a rule piece reaching out", RegionClass::TABLE, kTable, {230, 430, 100, 102}, 0.5},
      {"the same piece on a photo", RegionClass::PHOTO, kTable, {230, 430, 100, 102}, 0},
      // 40 x 4 and 39 x 4 with 9 columns covered, below a quarter.
      {"a stroke ten times as long", RegionClass::TABLE, kTable, {241, 281, 100, 104}, 0.05},
      {"a stroke 9.75 times as long", RegionClass::TABLE, kTable, {241, 280, 100, 104}, 0},
      {"boxes that only touch", RegionClass::PHOTO, kPhoto, {400, 410, 100, 110}, 0},
  };
  for (const DemotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state =
        StateWith({Region(c.large, c.largeType), Region(c.small, RegionClass::TEXT)});
    ASSERT_EQ(DemoteCoveredRegions(state), ZS_OK);
    ExpectOutcome(c, state.m_regions[1]);
    EXPECT_EQ(state.m_regions[0].m_type, c.largeType);
  }
}

TEST(CoveredRegions, ContainersTakeTheSmallRegionsThatTouchThem) {
  // A container of 200 x 100 = 20,000 pixels, holes included as traced outlines hold them.
  constexpr Box kContainer{0, 200, 0, 100};
  const DemotionCase cases[] = {
      {"1.5 % in a table's hole", RegionClass::TABLE, kContainer, {10, 30, 10, 25}, 0.05},
      {"2 % in a table's hole", RegionClass::TABLE, kContainer, {10, 30, 10, 30}, 0.05},
      {"2.5 % in a table's hole", RegionClass::TABLE, kContainer, {10, 35, 10, 30}, 0},
      {"abutting a table", RegionClass::TABLE, kContainer, {200, 210, 10, 30}, 0.05},
      {"a pixel from a table", RegionClass::TABLE, kContainer, {201, 211, 10, 30}, 0},
      // Outside a table a piece must straddle the edge: half of it covered.
      {"across a photo's edge", RegionClass::PHOTO, kContainer, {190, 210, 10, 20}, 0.05},
      // 1 % of the photo, with three quarters or a quarter of it on the photo.
      {"three quarters on a photo", RegionClass::PHOTO, kContainer, {185, 205, 10, 20}, 0.05},
      {"a quarter on a photo", RegionClass::PHOTO, kContainer, {195, 215, 10, 20}, 0.05},
      {"inside a photo", RegionClass::PHOTO, kContainer, {50, 70, 10, 20}, 0},
      {"abutting a photo", RegionClass::PHOTO, kContainer, {200, 220, 10, 20}, 0},
      {"1.5 % across a photo's edge", RegionClass::PHOTO, kContainer, {185, 215, 10, 20}, 0},
  };
  for (const DemotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord container = Region(c.large, c.largeType);
    container.m_isContainer = true;
    ZoningState state = StateWith({container, Region(c.small, RegionClass::TEXT)});
    ASSERT_EQ(DemoteCoveredRegions(state), ZS_OK);
    ExpectOutcome(c, state.m_regions[1]);
  }
}

TEST(CoveredRegions, OnlyTypedRegionsOfUnequalSizeTakePart) {
  struct Case {
    const char* name;
    RegionClass largeType;
    bool largeExcluded;
    RegionClass smallType;
    bool smallExcluded;
  };
  const Case cases[] = {
      {"an excluded photo", RegionClass::PHOTO, true, RegionClass::TEXT, false},
      {"a background", RegionClass::BACKGROUND, false, RegionClass::TEXT, false},
      {"a junk region", RegionClass::JUNK, false, RegionClass::TEXT, false},
      {"an excluded speck", RegionClass::PHOTO, false, RegionClass::TEXT, true},
      {"a background speck", RegionClass::PHOTO, false, RegionClass::BACKGROUND, false},
      {"a junk speck", RegionClass::PHOTO, false, RegionClass::JUNK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord large = Region(kPhoto, c.largeType);
    large.m_excluded = c.largeExcluded;
    RegionRecord small = Region({100, 130, 100, 130}, c.smallType);
    small.m_excluded = c.smallExcluded;
    ZoningState state = StateWith({large, small});
    const ClassScores before = state.m_regions[1].m_scores;
    ASSERT_EQ(DemoteCoveredRegions(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_type, c.smallType);
    EXPECT_EQ(state.m_regions[1].m_scores.byClass, before.byClass);
  }

  // Of two regions of the same area neither is the larger.
  ZoningState equal = StateWith(
      {Region({0, 10, 0, 10}, RegionClass::TABLE), Region({0, 10, 0, 10}, RegionClass::TEXT)});
  ASSERT_EQ(DemoteCoveredRegions(equal), ZS_OK);
  EXPECT_EQ(equal.m_regions[0].m_type, RegionClass::TABLE);
  EXPECT_EQ(equal.m_regions[1].m_type, RegionClass::TEXT);
}

TEST(CoveredRegions, ADemotedRegionNoLongerTakesPieces) {
  // The 900-pixel region lies half on the photo and goes; the speck on its outer half lies on
  // nothing else that is typed, so it stays.
  ZoningState state = StateWith({Region(kPhoto, RegionClass::PHOTO),
                                 Region({385, 415, 100, 130}, RegionClass::TEXT),
                                 Region({405, 408, 110, 113}, RegionClass::TEXT)});
  ASSERT_EQ(DemoteCoveredRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::JUNK);
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TEXT);

  // Without the photo the same region takes the speck.
  ZoningState alone = StateWith({Region({385, 415, 100, 130}, RegionClass::TEXT),
                                 Region({405, 408, 110, 113}, RegionClass::TEXT)});
  ASSERT_EQ(DemoteCoveredRegions(alone), ZS_OK);
  EXPECT_EQ(alone.m_regions[1].m_type, RegionClass::JUNK);
}

}  // namespace
}  // namespace vesparol::zoning
