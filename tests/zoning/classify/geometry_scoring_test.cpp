#include "zoning/classify/geometry_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "zoning/classify/geometry_page.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;
using ::testing::DoubleEq;
using ::testing::DoubleNear;
using ::testing::Each;

constexpr Size kPage{300, 200};
constexpr double kTolerance = 1e-12;

using Scores = std::array<double, kClassCount>;

// JUNK a, TEXT, DRAWING, HANDWRITING, GRAPH and EQUATION b, divided by their sum.
Scores SpeckPattern(double junk, double other) {
  const double sum = junk + 5 * other;
  Scores scores{};
  scores[0] = junk / sum;
  for (const RegionClass type : {RegionClass::TEXT, RegionClass::DRAWING, RegionClass::HANDWRITING,
                                 RegionClass::GRAPH, RegionClass::EQUATION}) {
    scores[static_cast<int>(type)] = other / sum;
  }
  return scores;
}

void ExpectScores(const RegionRecord& region, const Scores& expected) {
  for (int k = 0; k < kClassCount; ++k) {
    EXPECT_THAT(region.m_scores.byClass[k], DoubleNear(expected[k], kTolerance)) << "class " << k;
  }
}

TEST(ScoreRegionGeometry, RecordsTheImageSidesEachBoxTouches) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({0, 40, 0, 20});
  page.Add({100, 140, 100, 120});
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  EXPECT_EQ(state.m_regions[0].m_borderTouchCount, 4);
  EXPECT_EQ(state.m_regions[1].m_borderTouch, (std::array{true, false, true, false}));
  EXPECT_EQ(state.m_regions[1].m_borderTouchCount, 2);
  EXPECT_EQ(state.m_regions[2].m_borderTouchCount, 0);
}

TEST(ScoreRegionGeometry, ABlotOfASpeckIsJunkWithSmallShares) {
  GeometryPage page(kPage);
  page.Paint({101, 103, 101, 103});
  ZoningState& state = page.Zone();
  page.Add({100, 104, 100, 104});
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  // Four pixels of ink are no more than the speck area of 8; the pattern already sums to 1.
  ExpectScores(state.m_regions[1], SpeckPattern(0.5, 0.1));
}

TEST(ScoreRegionGeometry, ACutOutOfPaperIsJunkByItsMissingInk) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({100, 140, 100, 120}).m_partCount = 1;
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  // No pixel off the paper's band: 0.5, raised by 0.5, 1.0 and 2.0, and nothing for an area
  // below a square inch.
  ExpectScores(state.m_regions[1], SpeckPattern(4.0, 0.1));
  // The page itself is all paper too, and holds ten whole square inches.
  ExpectScores(state.m_regions[0], SpeckPattern(5.0, 0.1));
}

TEST(ScoreRegionGeometry, ATextBornPieceWithoutInkOrLinesIsAThinMark) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({100, 140, 100, 120});
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  // Taken for a mark before its missing ink is weighed, which would have added more JUNK.
  ExpectScores(state.m_regions[1], SpeckPattern(0.5, 0.1));
}

TEST(ScoreRegionGeometry, ASmallPieceOnTheBorderNearThePageSideIsJunk) {
  GeometryPage page(kPage);
  page.Paint({0, 10, 50, 60});
  ZoningState& state = page.Zone();
  page.Add({0, 10, 50, 60}, false);
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  // Its pixels lie 0 to 9 columns from the page's left side, 4.5 on average, within the edge
  // limit of 5; a thick piece of less than 200 / 5625 square inch gets JUNK 1.6 and 0.1 for
  // TEXT, DRAWING, HANDWRITING and EQUATION.
  Scores expected{};
  expected[0] = 1.6 / 2;
  for (const int k : {1, 3, 4, 10}) expected[k] = 0.1 / 2;
  ExpectScores(state.m_regions[1], expected);
}

TEST(ScoreRegionGeometry, AWordOfTextGetsNothing) {
  GeometryPage page(kPage);
  for (int x = 100; x < 140; x += 3) page.Paint({x, x + 2, 100, 108});
  ZoningState& state = page.Zone();
  page.Add({98, 142, 98, 110}).m_partCount = 1;
  ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
  EXPECT_THAT(state.m_regions[1].m_scores.byClass, Each(0.0));
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
}

TEST(ScoreRegionGeometry, NothingHappensWithoutRegions) {
  ZoningState state;
  EXPECT_EQ(ScoreRegionGeometry(state), ZS_OK);
}

}  // namespace
}  // namespace vesparol::zoning
