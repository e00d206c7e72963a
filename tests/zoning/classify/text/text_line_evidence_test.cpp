#include "zoning/classify/text/text_line_evidence.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;

constexpr double kClose = 1e-12;

// One region at 75 dpi, on a gray image of its own, with its histogram counted from the image
// when it is asked for.
struct Scene {
  ZoningState state;

  explicit Scene(const Box& box, std::uint8_t gray = 250) {
    state.m_bitsPerPixel = kGrayBitsPerPixel;
    state.m_resolution = {75, 75};
    state.m_gray = ByteMap({400, 700}, gray);
    state.m_levelCount = 2;
    state.m_levelThresholds = {100, 200};  // Level 1 below 100, level 2 up to 200.
    RegionRecord& region = state.m_regions.emplace_back();
    region.ReplaceShape(test::BoxShape(box));
    region.m_textSize = kNoTextSize;
  }

  RegionRecord& Region() { return state.m_regions[0]; }
  double Score(RegionClass type) { return Region().m_scores[type]; }
  double Sum() {
    const auto& scores = Region().m_scores.byClass;
    return std::accumulate(scores.begin(), scores.end(), 0.0);
  }
};

TEST(ScoreTextLineFeatures, TextSizeIsZeroWithoutLinesAndSetOnlyWhenUnknown) {
  Scene none({0, 40, 0, 40});
  none.Region().m_textSize = 30;
  ASSERT_EQ(ScoreTextLineFeatures(none.state, {}, 0), ZS_OK);
  EXPECT_EQ(none.Region().m_textSize, 0);

  Scene unknown({0, 40, 0, 40});
  ASSERT_EQ(ScoreTextLineFeatures(unknown.state, {.meanHeight = 9, .lineCount = 1}, 0), ZS_OK);
  EXPECT_EQ(unknown.Region().m_textSize, 12);  // 9 pixels are 12 hundredths at 75 dpi.

  Scene known({0, 40, 0, 40});
  known.Region().m_textSize = 30;
  ASSERT_EQ(ScoreTextLineFeatures(known.state, {.meanHeight = 9, .lineCount = 1}, 0), ZS_OK);
  EXPECT_EQ(known.Region().m_textSize, 30);
}

TEST(ScoreTextLineFeatures, WithoutLinesTheGrayValuesAroundTheLevelDecide) {
  struct Case {
    std::uint8_t gray;
    double junk;
    double drawing;  // And handwriting and equation each.
    double shared;   // By TEXT, PHOTO, CARTOON, TABLE, GRAPH, BUSINESSGRAPHIC, BACKGROUND.
  };
  // The region is 40 x 40 at the lightest level [200, 256); the stray limit is 8 pixels. Gray
  // 199 puts 1600 pixels one value off: a weight of 1600 / 128, 13; gray 195 gives 63.
  for (const Case c : {Case{250, 0.2, 0.1, 0.5 / 7}, Case{199, 0.1, 0.1, 0.6 / 7},
                       Case{195, 0.4 / 8, 0.2, 0.4 / 8}}) {
    Scene scene({0, 40, 0, 40}, c.gray);
    ASSERT_EQ(ScoreTextLineFeatures(scene.state, {}, 0), ZS_OK);
    // JUNK gives up a millionth before the evidence is normalised.
    const double sum = 1 - 1e-6;
    EXPECT_THAT(scene.Score(RegionClass::JUNK), DoubleNear((c.junk - 1e-6) / sum, kClose));
    EXPECT_THAT(scene.Score(RegionClass::DRAWING), DoubleNear(c.drawing / sum, kClose));
    EXPECT_THAT(scene.Score(RegionClass::EQUATION), DoubleNear(c.drawing / sum, kClose));
    EXPECT_THAT(scene.Score(RegionClass::BACKGROUND), DoubleNear(c.shared / sum, kClose));
    EXPECT_EQ(scene.Region().m_partCount, 0);
  }
}

TEST(ScoreTextLineFeatures, OneThinLineOfShortRunsLeansToDrawingAndHandwriting) {
  // A square of 41 pixels: 0.3 square inches. Ink share 0.05, longest run 3 line heights, mean
  // run half of one, and 20 run ends: an edge density of 20 * 75 / (10 * 41) * 13 / 10, about 4.8.
  Scene scene({0, 41, 0, 41});
  const TextLineMeasures lines{.maxHeight = 10,
                               .minHeight = 10,
                               .meanHeight = 10,
                               .lineCount = 1,
                               .inkShare = 0.05,
                               .longestRun = 30,
                               .meanRun = 5,
                               .runEnds = 20};
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, lines, 0), ZS_OK);
  // T, D, H, E are 0.85, 1.15, 1.15, 0.85 of 4, six classes get 1/60 and JUNK a millionth less.
  const double sum = 1 + 6.0 / 60 - 1e-6;
  EXPECT_THAT(scene.Score(RegionClass::TEXT), DoubleNear(0.2125 / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::DRAWING), DoubleNear(0.2875 / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::HANDWRITING), DoubleNear(0.2875 / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::EQUATION), DoubleNear(0.2125 / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::PHOTO), DoubleNear(1.0 / 60 / sum, kClose));
  EXPECT_EQ(scene.Score(RegionClass::BACKGROUND), 0);
  EXPECT_EQ(scene.Region().m_partCount, 0);
}

// Three lines of 10 to 11 pixels, a spread of 0.1, in a box of the given height.
TextLineMeasures ThreeEvenLines() {
  return {.maxHeight = 11, .minHeight = 10, .meanHeight = 10.5, .lineCount = 3};
}

TEST(ScoreTextLineFeatures, EvenLinesThatFillTheirBoxAreText) {
  Scene scene({0, 200, 0, 40});
  scene.Region().m_textSize = 12;
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, ThreeEvenLines(), 0), ZS_OK);
  EXPECT_THAT(scene.Score(RegionClass::TEXT), DoubleNear(2.0 / 3 + 1e-6, kClose));
  EXPECT_THAT(scene.Score(RegionClass::DRAWING), DoubleNear(2.0 / 27, kClose));
  EXPECT_THAT(scene.Score(RegionClass::TABLE), DoubleNear(1.0 / 27, kClose));
  EXPECT_EQ(scene.Score(RegionClass::PHOTO), 0);
  EXPECT_EQ(scene.Region().m_partCount, 3);
}

TEST(ScoreTextLineFeatures, EvenLinesLostInATallBoxLendWeightToDrawings) {
  // Coverage 31.5 / 600 gives z = 4.27 * 0.0525, about 0.224: DRAWING is TEXT / z².
  Scene scene({0, 200, 0, 600});
  scene.Region().m_textSize = 12;
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, ThreeEvenLines(), 0), ZS_OK);
  const double z = (3 * 0.27 + 3.46) * (3 * 10.5 / 600);
  EXPECT_THAT(scene.Score(RegionClass::DRAWING) / scene.Score(RegionClass::TEXT),
              DoubleNear(1 / (z * z), 1e-9));
  EXPECT_THAT(scene.Score(RegionClass::TABLE) / scene.Score(RegionClass::TEXT),
              DoubleNear(1 / z, 1e-9));
  EXPECT_EQ(scene.Region().m_partCount, 0);
}

TEST(ScoreTextLineFeatures, TextAroundTheRegionCountsAsCoverage) {
  // The same tall box with a text region over it of eight times its area: z grows ninefold,
  // above 1, and the lines win.
  Scene scene({0, 200, 0, 600});
  scene.Region().m_textSize = 12;
  RegionRecord& around = scene.state.m_regions.emplace_back();
  around.ReplaceShape(test::BoxShape({0, 400, 100, 700}));
  around.m_area = 8 * scene.Region().m_area;
  around.m_fromText = true;
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, ThreeEvenLines(), 0), ZS_OK);
  EXPECT_EQ(scene.Region().m_partCount, 3);
}

TEST(ScoreTextLineFeatures, TinyEvenTextLeansToDrawing) {
  Scene scene({0, 200, 0, 40});
  scene.Region().m_textSize = 4;
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, ThreeEvenLines(), 0), ZS_OK);
  const double sum = 1 - 1e-6;
  const double drawing = 6.0 / 52;
  EXPECT_THAT(scene.Score(RegionClass::DRAWING), DoubleNear(drawing / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::TEXT), DoubleNear((1 - drawing) / 12 / sum, kClose));
  EXPECT_THAT(scene.Score(RegionClass::EQUATION), DoubleNear(2 * (1 - drawing) / 12 / sum, kClose));
}

TEST(ScoreTextLineFeatures, LinesWithoutHeightStillGiveFiniteEvidence) {
  // Two even lines of no height, or of a negative one from a negative text size, would leave
  // nothing to divide the coverage by.
  for (const double height : {0.0, -5.0}) {
    Scene scene({0, 200, 0, 40});
    scene.Region().m_textSize = 12;
    const TextLineMeasures lines{.meanHeight = height, .lineCount = 2};
    ASSERT_EQ(ScoreTextLineFeatures(scene.state, lines, 0), ZS_OK);
    for (const double score : scene.Region().m_scores.byClass) EXPECT_TRUE(std::isfinite(score));
    EXPECT_THAT(scene.Sum(), DoubleNear(1, kClose)) << height;
  }
}

TEST(ScoreTextLineFeatures, AnOddPairAmongEvenLinesFavoursEquations) {
  // Five lines of 10 pixels between one of 7 and one of 20: the other three average 10, 13
  // hundredths of an inch, and the odd pair's mean 13.5 lies 0.35 above them.
  Scene scene({0, 200, 0, 100});
  scene.Region().m_textSize = 12;
  const TextLineMeasures lines{
      .maxHeight = 20, .minHeight = 7, .meanHeight = 57.0 / 5, .lineCount = 5};
  ASSERT_EQ(ScoreTextLineFeatures(scene.state, lines, 0), ZS_OK);
  // dev = (57 / 35 - 1) / sqrt(5), about 0.28: TEXT 0.8, a = 0.2 / 9, EQUATION 2.1 a.
  const double a = (1 - 0.8) / 9;
  const double sum = 0.8 + 2 * a + 6 * a + 2.1 * a;
  EXPECT_THAT(scene.Score(RegionClass::EQUATION) / scene.Score(RegionClass::TABLE),
              DoubleNear(2.1, 1e-9));
  EXPECT_THAT(scene.Score(RegionClass::TABLE), DoubleNear(a / sum, 1e-9));
}

}  // namespace
}  // namespace vesparol::zoning
