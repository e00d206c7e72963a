#include "zoning/classify/geometry/geometry_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "zoning/classify/common/geometry_page.h"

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

// JUNK a, TEXT, DRAWING, HANDWRITING and EQUATION b, divided by their sum.
Scores ShapePattern(double junk, double other) {
  const double sum = junk + 4 * other;
  Scores scores{};
  scores[0] = junk / sum;
  for (const RegionClass type :
       {RegionClass::TEXT, RegionClass::DRAWING, RegionClass::HANDWRITING, RegionClass::EQUATION}) {
    scores[static_cast<int>(type)] = other / sum;
  }
  return scores;
}

// JUNK a and every class but BACKGROUND b, divided by their sum.
Scores NearEdgePattern(double junk, double other) {
  const double sum = junk + 9 * other;
  Scores scores{};
  scores.fill(other / sum);
  scores[0] = junk / sum;
  scores[static_cast<int>(RegionClass::BACKGROUND)] = 0;
  return scores;
}

// JUNK 1.6, PHOTO and DRAWING 0.2, every other class but BACKGROUND 0.1, divided by their sum.
Scores LooseSpeckPattern() {
  Scores scores = NearEdgePattern(1.6, 0.1);  // Sums to 2.5 before dividing.
  for (double& score : scores) score *= 2.5 / 2.7;
  for (const RegionClass type : {RegionClass::PHOTO, RegionClass::DRAWING}) {
    scores[static_cast<int>(type)] *= 2;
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

// Black strips on the left border of the page: their distances are those to the page's left
// side, 0 to length - 1, so the mean is (length - 1) / 2 and the share within the edge limit of
// 5 is 6 / length. Being black, they are no cut-outs of the paper.
TEST(ScoreRegionGeometry, StripsOnThePageSideAreJudgedByTheirDistances) {
  struct Case {
    Box box;
    int inkPixels;  // From the left, row by row; the rest stays paper.
    Scores expected;
  };
  const Case cases[] = {
      // Mean 6.5, 3 / 7 near, under 200 / 5625 square inch: small and thin, or small.
      {{0, 14, 100, 101}, 14, ShapePattern(1.6, 0.1)},
      {{0, 14, 100, 102}, 28, ShapePattern(0.6, 0.1)},
      // Mean 14.5 and 1 / 5 near, thin: junk only while under a fifth of it is off the paper.
      {{0, 30, 100, 102}, 11, ShapePattern(1.0, 0.1)},
      {{0, 30, 100, 102}, 12, LooseSpeckPattern()},
  };
  for (const Case& c : cases) {
    GeometryPage page(kPage);
    for (int k = 0; k < c.inkPixels; ++k) {
      const int x = k % c.box.Width();
      const int y = c.box.y0 + k / c.box.Width();
      page.Paint({x, x + 1, y, y + 1});
    }
    ZoningState& state = page.Zone();
    page.Add(c.box, false);
    ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
    SCOPED_TRACE(testing::Message() << "width " << c.box.Width() << " height " << c.box.Height()
                                    << " ink " << c.inkPixels);
    ExpectScores(state.m_regions[1], c.expected);
  }
}

// A black strip in a page that is no background, whose left end a background panel covers: the
// strip takes the panel over as its parent to measure against. The panel's run ends mark its
// last column, and the strip's pixels lie 0 to length - 1 columns from it, 1 in 5 of a strip of
// 30 and 3 in 20 of one of 40 within the edge limit.
TEST(ScoreRegionGeometry, APanelTakenOverOnlyToMeasureIsGivenBack) {
  struct Case {
    int length;
    int parent;
    int expectedParent;
    Scores expected;
  };
  constexpr int kPanel = 1;
  // A mean of 14.5 is within three edge limits: a thin scratch along the panel, which stays its
  // parent. At 19.5 no rule fires, the old parent returns, whether an index or not, and the strip
  // is a loose speck.
  const Case cases[] = {{30, 0, kPanel, ShapePattern(1.0, 0.1)},
                        {40, 0, 0, LooseSpeckPattern()},
                        {40, kNone, kNone, LooseSpeckPattern()}};
  for (const Case& c : cases) {
    GeometryPage page(kPage);
    const Box strip{100, 100 + c.length, 100, 102};
    page.Paint(strip);
    ZoningState& state = page.Zone();
    state.m_regions[0].m_isBackgroundLevel = false;
    page.Add({0, 101, 0, kPage.height}, false).m_isBackgroundLevel = true;
    page.Add(strip, false).m_parent = c.parent;
    ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
    SCOPED_TRACE(testing::Message() << "length " << c.length << " parent " << c.parent);
    EXPECT_EQ(state.m_regions[2].m_parent, c.expectedParent);
    ExpectScores(state.m_regions[2], c.expected);
  }
}

// A black strip 110 by 2 on the left border, in a page that is no background, crossed by
// background columns at 10, 20, .. 60: with the border its pixels lie 0 to 5 columns from a mark
// up to column 59 and 1 to 49 beyond, a mean of 12.5 with 0.6 of them near, so 0.6 - 0.025 *
// 12.5 / 5 = 0.5375. Its reach along the side, the least of its distance to the bottom, its
// bottom row and its length, costs 0.025 * reach / 5 / 2 more: a strip near the top keeps half.
TEST(ScoreRegionGeometry, AThinStripMostlyNearEdgesLosesByItsReachAlongTheBorder) {
  struct Case {
    int y0;
    Scores expected;
  };
  const Case cases[] = {{3, SpeckPattern(1.5, 0.2)}, {100, Scores{}}};  // Reaches 5 and 100.
  for (const Case& c : cases) {
    GeometryPage page(kPage);
    const Box strip{0, 110, c.y0, c.y0 + 2};
    page.Paint(strip);
    ZoningState& state = page.Zone();
    state.m_regions[0].m_isBackgroundLevel = false;
    for (int x = 10; x <= 60; x += 10) {
      page.Add({x, x + 1, 0, kPage.height}, false).m_isBackgroundLevel = true;
    }
    const int i = std::ssize(state.m_regions);
    page.Add(strip, false);
    ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
    SCOPED_TRACE(testing::Message() << "top " << c.y0);
    ExpectScores(state.m_regions[i], c.expected);
  }
}

// Thick black blocks on the left border, larger than 200 / 5625 square inch, lying in the page:
// their distances to the page's box are those to its left side. A block 11 wide has a mean of 5,
// one 12 wide 5.5 with half of it near. A block 20 by 20 has a mean of 9.5 with 0.3 near, which
// weighs as 9.5 / 2 / (4 * 0.3) * 1, for 400 / 5625 square inch, and is within the limit; 24 by
// 20 gives 11.5 / 2 / 1 * 1.2 = 6.9, and is not.
TEST(ScoreRegionGeometry, LooseBlocksAreJunkAlongTheirBackgroundsSides) {
  struct Case {
    Box box;
    Scores expected;
  };
  const Case cases[] = {{{0, 11, 90, 109}, NearEdgePattern(1.1, 0.1)},
                        {{0, 12, 90, 110}, NearEdgePattern(1.2, 0.2)},
                        {{0, 20, 90, 110}, NearEdgePattern(1.1, 0.1)},
                        {{0, 24, 90, 110}, Scores{}}};
  for (const Case& c : cases) {
    GeometryPage page(kPage);
    page.Paint(c.box);
    ZoningState& state = page.Zone();
    page.Add(c.box, false);
    ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
    SCOPED_TRACE(testing::Message() << "width " << c.box.Width());
    ExpectScores(state.m_regions[1], c.expected);
  }
}

// A short black word of text two rows high near the page's left side: the page covers its whole
// window, so only the image border offers distances, the column of each pixel. At columns 1 to
// 8 the mean is 4.5 with 5 in 8 near, a rim; at 3 to 10 it is 6.5.
TEST(ScoreRegionGeometry, TextHuggingTheBorderOfItsBackgroundIsARim) {
  struct Case {
    Box box;
    Scores expected;
  };
  const Case cases[] = {{{1, 9, 100, 102}, NearEdgePattern(1.2, 0.2)},
                        {{3, 11, 100, 102}, Scores{}}};
  for (const Case& c : cases) {
    GeometryPage page(kPage);
    page.Paint(c.box);
    ZoningState& state = page.Zone();
    page.Add(c.box).m_partCount = 1;
    ASSERT_EQ(ScoreRegionGeometry(state), ZS_OK);
    SCOPED_TRACE(testing::Message() << "left " << c.box.x0);
    ExpectScores(state.m_regions[1], c.expected);
  }
}

TEST(ScoreRegionGeometry, NothingHappensWithoutRegions) {
  ZoningState state;
  EXPECT_EQ(ScoreRegionGeometry(state), ZS_OK);
}

}  // namespace
}  // namespace vesparol::zoning
