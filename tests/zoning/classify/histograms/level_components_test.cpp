#include "zoning/classify/histograms/level_components.h"

#include <gtest/gtest.h>

#include <vector>

#include "zoning/classify/common/geometry_page.h"
#include "zoning/core/region_class.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;

// A flat histogram of n bins with dips at the given bins: each is a valley.
std::vector<int> WithValleys(int n, std::initializer_list<int> valleys) {
  std::vector<int> histogram(n, 5);
  for (const int bin : valleys) histogram[bin] = 1;
  return histogram;
}

struct ThresholdCase {
  const char* name;
  std::vector<int> histogram;
  int levelCount;
  OwnBand own;
  std::optional<std::vector<int>> expected;
};

TEST(LevelComponents, ThresholdsKeepTheOwnBandAndTakeTheValleys) {
  const ThresholdCase cases[] = {
      // Level 1 from 0 to 5 needs three thresholds above it and finds one valley.
      {"too few valleys above",
       WithValleys(20, {10}),
       4,
       {1, 0, 5},
       std::vector<int>{5, 10, 19, 19}},
      // Level 3 ending at the top needs two below: of 5, 8 and 14 (spans 8, 8 and 11) the first
      // narrowest goes; then the own band replaces the second.
      {"valleys thinned below",
       WithValleys(30, {5, 8, 14}),
       3,
       {3, 20, 30},
       std::vector<int>{8, 20, 29}},
      // Level 2 needs one threshold below a band that starts at 0.
      {"no room below", WithValleys(20, {10}), 3, {2, 0, 5}, std::nullopt},
      {"a band that is empty", WithValleys(20, {10}), 3, {2, 5, 5}, std::nullopt},
      {"fewer bins than levels", WithValleys(3, {}), 3, {0, 1, 2}, std::nullopt},
  };
  for (const ThresholdCase& c : cases) {
    EXPECT_EQ(SelectHistogramThresholds(c.histogram, c.levelCount, c.own), c.expected) << c.name;
  }
}

// A photo region of the paper's level that holds one other gray. Its histogram is two spikes, and
// smoothed it has no valley below the paper's band, so all the other levels' thresholds fall on
// that band's start and the gray forms one band below it.
constexpr Box kPhoto{20, 80, 20, 80};
constexpr std::uint8_t kInk = 100;

ZoningState& PageWithPhoto(GeometryPage& page) {
  ZoningState& state = page.Zone();
  page.Add(kPhoto, false);
  return state;
}

// A solid block is one large component, all of it in its band and nothing of it off both bands:
// R = 1 and q = 1 pass every step, so DRAWING gets 0.1 * 6 + 1/7 of 0.6 + 1/7 + 5 * (0.1 + 1/7) +
// 1/7 = 2.1, each minor class (0.1 + 1/7) / 2.1 and PHOTO (1/7) / 2.1.
TEST(LevelComponents, ABlockOfOneGrayLeansTheRegionToDrawing) {
  GeometryPage page({100, 100});
  page.Paint({30, 60, 30, 50}, kInk);
  ZoningState& state = PageWithPhoto(page);
  ASSERT_EQ(ScoreLevelComponents(state), ZS_OK);
  const ClassScores& scores = state.m_regions[1].m_scores;
  EXPECT_NEAR(scores[RegionClass::DRAWING], 0.742857 / 2.1, 1e-6);
  for (const RegionClass minor : {RegionClass::JUNK, RegionClass::CARTOON, RegionClass::TABLE,
                                  RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC})
    EXPECT_NEAR(scores[minor], 0.242857 / 2.1, 1e-6);
  EXPECT_NEAR(scores[RegionClass::PHOTO], 0.142857 / 2.1, 1e-6);
  for (const RegionClass none : {RegionClass::TEXT, RegionClass::HANDWRITING, RegionClass::EQUATION,
                                 RegionClass::BACKGROUND})
    EXPECT_EQ(scores[none], 0.0);
  // The page's background level takes no part.
  EXPECT_EQ(state.m_regions[0].m_scores[RegionClass::DRAWING], 0.0);
}

// Dots of 2 x 2 at a pitch of 6 hold a ninth of the region, but even grown by a pixel each is far
// below 5 % of it: no large component, no increment.
TEST(LevelComponents, SpecksOfOneGrayGiveNothing) {
  GeometryPage page({100, 100});
  for (int y = 22; y + 2 <= 78; y += 6) {
    for (int x = 22; x + 2 <= 78; x += 6) page.Paint({x, x + 2, y, y + 2}, kInk);
  }
  ZoningState& state = PageWithPhoto(page);
  ASSERT_EQ(ScoreLevelComponents(state), ZS_OK);
  for (const double score : state.m_regions[1].m_scores.byClass) EXPECT_EQ(score, 0.0);
}

}  // namespace
}  // namespace vesparol::zoning
