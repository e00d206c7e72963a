/*
 * Runs the whole classification stage on small painted pages and checks the types, scores and
 * status it leaves in the zoning state. The stage takes its sub-zoning step as a function, so the
 * tests pass one that counts its calls and returns a status chosen beforehand. Both values are
 * globals that building a BlankPage resets, so a test has to set its status after that.
 */
#include "zoning/classify/classify_regions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "zoning/classify/common/geometry_page.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;
using ::testing::DoubleNear;

constexpr Size kPage{300, 200};

int g_subZoningCalls = 0;
ZoningStatus g_subZoningResult = ZS_OK;

ZoningStatus CountSubZoning(ZoningState&) {
  ++g_subZoningCalls;
  return g_subZoningResult;
}

struct BlankPage {
  GeometryPage page{kPage};
  // Bound to the page's own state, so page has to be declared before it.
  ZoningState& state = page.Zone();

  BlankPage() {
    state.m_flagSet = ALL_CLASS_FLAGS;
    g_subZoningCalls = 0;
    g_subZoningResult = ZS_OK;
  }
};

TEST(ClassifyRegions, ABlankPageIsBackgroundWithScoresSummingToOne) {
  BlankPage blank;
  ASSERT_EQ(ClassifyRegions(blank.state, CountSubZoning), ZS_OK);
  ASSERT_EQ(blank.state.m_regions.size(), 1u);
  EXPECT_EQ(blank.state.m_regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_THAT(test::ScoreSum(blank.state.m_regions[0]), DoubleNear(1, 1e-12));
  EXPECT_EQ(g_subZoningCalls, 1);
}

TEST(ClassifyRegions, ANestedRunDoesNotZoneAgain) {
  BlankPage blank;
  blank.state.m_noSubZoning = true;
  ASSERT_EQ(ClassifyRegions(blank.state, CountSubZoning), ZS_OK);
  EXPECT_EQ(g_subZoningCalls, 0);
  EXPECT_EQ(blank.state.m_regions[0].m_type, RegionClass::BACKGROUND);
}

TEST(ClassifyRegions, OnlyAFailedStepStopsTheStage) {
  BlankPage blank;
  // No score can be 7 once the sum is 1, so the value shows whether the stage got as far as
  // clearing: it outlasts the failed run and is gone after the second.
  blank.state.m_regions[0].m_scores[RegionClass::PHOTO] = 7;
  g_subZoningResult = ZS_FAILED;
  EXPECT_EQ(ClassifyRegions(blank.state, CountSubZoning), ZS_FAILED);
  EXPECT_EQ(blank.state.m_status, ZS_FAILED);
  EXPECT_EQ(blank.state.m_regions[0].m_scores[RegionClass::PHOTO], 7);  // Never cleared.

  g_subZoningResult = ZS_EMPTY;
  EXPECT_EQ(ClassifyRegions(blank.state, CountSubZoning), ZS_OK);
  EXPECT_THAT(test::ScoreSum(blank.state.m_regions[0]), DoubleNear(1, 1e-12));
}

// Five lines 8 pixels high at a pitch of 14, of two-pixel strokes two apart, each line shifted
// by two against the one above.
TEST(ClassifyRegions, ABlockOfLinesIsTextOfFiveParts) {
  GeometryPage page(kPage);
  for (int line = 0; line < 5; ++line) {
    const int top = 40 + 14 * line;
    // Even lines start at 40 and odd ones at 42, which gives 50 strokes a line; the last stroke of
    // an odd line ends at 240.
    for (int x = 40 + 2 * (line % 2); x + 1 < 240; x += 4) page.Paint({x, x + 2, top, top + 8});
  }
  ZoningState& state = page.Zone();
  state.m_flagSet = ALL_CLASS_FLAGS;
  // Leaves four pixels around the ink, which spans 40 to 240 across and 40 to 104 down.
  page.Add({36, 244, 36, 108});
  ASSERT_EQ(ClassifyRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
  EXPECT_EQ(state.m_regions[1].m_partCount, 5);
  for (const RegionRecord& region : state.m_regions) {
    EXPECT_THAT(test::ScoreSum(region), DoubleNear(1, 1e-12));
  }
}

TEST(ClassifyRegions, AnEmptyListIsNoError) {
  ZoningState state;
  EXPECT_EQ(ClassifyRegions(state), ZS_OK);
}

}  // namespace
}  // namespace vesparol::zoning
