#include "zoning/classify/text/text_derived.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleEq;
using ::testing::DoubleNear;
using ::testing::FieldsAre;

TEST(RenderRegionLevelMask, MeasuresTheOffLevelRunsOfTheRegionAlongRowsAndColumns) {
  // The region's own level has code 0 ('.'); ink is '#'. Its box leaves out the first column.
  ZoningState state;
  state.m_gray = ByteMap({6, 4});
  state.m_levelCount = 2;
  state.m_levelMap = test::Draw({"##.#..",  //
                                 "#.....",  //
                                 "#..##.",  //
                                 "......"});
  RegionRecord& region = state.m_regions.emplace_back();
  region.ReplaceShape(test::BoxShape({1, 6, 0, 4}));
  // Rows: runs of 1 and 1, then 2; columns: 1, then 1 and 1, then 1.
  const LevelMaskRuns runs = RenderRegionLevelMask(state, 0);
  EXPECT_EQ(runs.longestRun, 2);
  EXPECT_EQ(runs.runCount, 7);
  EXPECT_THAT(runs.meanRun, DoubleEq(8.0 / 7));

  region.m_parent = 1;  // No such region: nothing is measured.
  EXPECT_THAT(RenderRegionLevelMask(state, 0), FieldsAre(0, 0.0, 0));
}

// A gray page with a background region 0 and one text-born region whose ink is 2 x 2 dots.
struct Page {
  ZoningState state;

  Page(int dpi, const Box& box) {
    state.m_bitsPerPixel = kGrayBitsPerPixel;
    state.m_resolution = {dpi, dpi};
    state.m_gray = ByteMap({300, 300}, 250);
    state.m_levelMap = ByteMap({300, 300}, 0);
    state.m_levelCount = 2;
    state.m_levelThresholds = {100, 200};
    RegionRecord& page = state.m_regions.emplace_back();
    page.ReplaceShape(test::BoxShape({0, 300, 0, 300}));
    page.m_isBackgroundLevel = true;
    RegionRecord& text = state.m_regions.emplace_back();
    text.ReplaceShape(test::BoxShape(box));
    text.m_fromText = true;
    text.m_partCount = 1;
    text.m_textSize = kNoTextSize;
    for (int y = box.y0 + 2; y + 2 <= box.y1; y += 6) {
      for (int x = box.x0 + 2; x + 2 <= box.x1; x += 6) {
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            state.m_gray.At(x + dx, y + dy) = 20;
            state.m_levelMap.At(x + dx, y + dy) = 0xFF;
          }
        }
      }
    }
  }

  RegionRecord& Text() { return state.m_regions[1]; }
  double Sum() {
    const auto& scores = Text().m_scores.byClass;
    return std::accumulate(scores.begin(), scores.end(), 0.0);
  }
};

TEST(ScoreTextDerivedRegions, TallTextRegionsGainOneUnitOverFiveClasses) {
  // At 75 dpi a region of one part is tall above 76 pixels, one of two parts above 113.
  struct Case {
    int height;
    int parts;
    bool scored;
  };
  for (const Case c : {Case{76, 1, false}, Case{77, 1, true}, Case{77, 0, true},
                       Case{113, 2, false}, Case{114, 2, true}, Case{200, 3, false}}) {
    Page page(75, {40, 140, 40, 40 + c.height});
    page.Text().m_partCount = c.parts;
    ASSERT_EQ(ScoreTextDerivedRegions(page.state), ZS_OK);
    if (!c.scored) {
      EXPECT_EQ(page.Sum(), 0) << c.height;
      continue;
    }
    EXPECT_THAT(page.Sum(), DoubleNear(1, 1e-12)) << c.height;
    const ClassScores& scores = page.Text().m_scores;
    for (RegionClass type :
         {RegionClass::TEXT, RegionClass::PHOTO, RegionClass::GRAPH, RegionClass::BUSINESSGRAPHIC,
          RegionClass::BACKGROUND, RegionClass::EQUATION}) {
      EXPECT_EQ(scores[type], 0) << c.height;
    }
    for (RegionClass type : {RegionClass::JUNK, RegionClass::DRAWING, RegionClass::HANDWRITING,
                             RegionClass::CARTOON, RegionClass::TABLE}) {
      EXPECT_GT(scores[type], 0) << c.height;
    }
  }
}

TEST(ScoreTextDerivedRegions, NothingWithoutLevelsToBandBy) {
  Page page(75, {40, 140, 40, 200});
  page.state.m_levelCount = 1;
  ASSERT_EQ(ScoreTextDerivedRegions(page.state), ZS_OK);
  EXPECT_EQ(page.Sum(), 0);
}

TEST(ScoreTextDerivedRegions, ATextHeightThatRoundsToNothingCutsHandwritingToAThird) {
  // At 30 dpi a text size of 1 is 0.3 pixels, rounded to 0: the longest run of 2 over it is
  // infinite. Without a text size the dots' runs of 2 over twice their mean give 0.5, which cuts
  // nothing. Everything else about the two regions is the same.
  const Box box{40, 140, 40, 120};
  Page small(30, box);
  small.Text().m_textSize = 1;
  Page none(30, box);
  none.Text().m_textSize = 0;
  ASSERT_EQ(ScoreTextDerivedRegions(small.state), ZS_OK);
  ASSERT_EQ(ScoreTextDerivedRegions(none.state), ZS_OK);
  const auto handwritingOverDrawing = [](Page& page) {
    return page.Text().m_scores[RegionClass::HANDWRITING] /
           page.Text().m_scores[RegionClass::DRAWING];
  };
  EXPECT_THAT(handwritingOverDrawing(small), DoubleNear(handwritingOverDrawing(none) / 3, 1e-12));
  for (const double score : small.Text().m_scores.byClass) EXPECT_TRUE(std::isfinite(score));
}

TEST(ScoreTextDerivedRegions, ARegionWithoutShapeOrParentIsStillScored) {
  // No run shape and no histograms: they are built from the outline. No parent: no containment
  // votes and no run measures.
  Page page(75, {40, 140, 40, 200});
  page.Text().m_runs = {};
  page.Text().m_parent = kNone;
  ASSERT_EQ(ScoreTextDerivedRegions(page.state), ZS_OK);
  EXPECT_FALSE(page.Text().m_runs.IsEmpty());
  EXPECT_THAT(page.Sum(), DoubleNear(1, 1e-12));
}

}  // namespace
}  // namespace vesparol::zoning
