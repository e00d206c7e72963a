/*
 * Checks how a gray level becomes a band of grays, and how a region's pixels inside the bands of
 * the backgrounds under it are taken off its area. The page's ground is region 0 and added regions
 * follow it, so the index to measure depends on the order of the Add calls.
 */
#include "zoning/classify/common/background_band.h"

#include <gtest/gtest.h>

#include "zoning/classify/common/geometry_page.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;

constexpr Size kPage{120, 80};
constexpr Box kRegion{20, 40, 20, 30};  // 200 pixels.
constexpr Box kInk{24, 34, 24, 27};     // 30 of them black.

TEST(GrayBandOfLevel, LevelsCutTheGrayScaleAtTheirThresholds) {
  ZoningState state;
  state.m_levelCount = 3;
  state.m_levelThresholds = {40, 120, 200};
  struct Case {
    int level;
    Range band;
  };
  // Levels 1 to 3 run from the threshold before, or 0, up to their own: level 2 is 40 to 120.
  // Levels 0, 4 and -1 get what lies above the last threshold.
  for (const Case& c : {Case{1, {0, 40}}, Case{2, {40, 120}}, Case{3, {120, 200}},
                        Case{0, {200, 256}}, Case{4, {200, 256}}, Case{-1, {200, 256}}}) {
    EXPECT_EQ(GrayBandOfLevel(state, c.level), c.band) << c.level;
  }
  EXPECT_EQ(GrayBandOfLevel(ZoningState{}, 1), (Range{0, 256}));  // No thresholds yet.
}

TEST(MeasureAreaOutsideBackgroundBand, TheInkIsWhatLiesOffThePaper) {
  GeometryPage page(kPage);
  page.Paint(kInk);
  ZoningState& state = page.Zone();
  page.Add(kRegion);
  const BackgroundBandArea area = MeasureAreaOutsideBackgroundBand(state, 1);
  EXPECT_EQ(area.status, ZS_OK);
  EXPECT_EQ(area.netArea, 30);
  EXPECT_EQ(area.backgroundCount, 1);
  EXPECT_TRUE(state.m_regions[1].HasHistograms());
}

TEST(MeasureAreaOutsideBackgroundBand, EachBackgroundTakesItsBandOff) {
  GeometryPage page(kPage);
  page.Paint(kInk);
  ZoningState& state = page.Zone();
  // A second background of the paper's level, covering the region's left half.
  RegionRecord& half = page.Add({0, 30, 0, 80}, false);
  half.m_isBackgroundLevel = true;
  page.Add(kRegion);
  const BackgroundBandArea area = MeasureAreaOutsideBackgroundBand(state, 2);
  // The second background covers only 100 of the region's 200 pixels, yet all 170 paper pixels
  // come off again. The net area is therefore -140: it is not held at 0.
  EXPECT_EQ(area.netArea, 200 - 2 * 170);
  EXPECT_EQ(area.backgroundCount, 2);
}

TEST(MeasureAreaOutsideBackgroundBand, NothingIsTakenOffWithoutAParent) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add(kRegion).m_parent = kNone;
  const BackgroundBandArea area = MeasureAreaOutsideBackgroundBand(state, 1);
  EXPECT_EQ(area.netArea, 200);
  EXPECT_EQ(area.backgroundCount, 0);
  EXPECT_FALSE(state.m_regions[1].HasHistograms());
  // The list ends at index 1, so index 2 names no region and its area is 0.
  EXPECT_EQ(MeasureAreaOutsideBackgroundBand(state, 2).netArea, 0);
}

}  // namespace
}  // namespace vesparol::zoning
