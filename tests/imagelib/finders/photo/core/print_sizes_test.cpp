/*
 * Checks the matching of rectangles to print sizes in either orientation, first with a strict
 * tolerance per side, then with help from the proportions, and last as a score with a bonus.
 */
#include "imagelib/finders/photo/core/print_sizes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vesparol::imagelib {
namespace {

using testing::DoubleNear;
using testing::FieldsAre;

TEST(PrintSizes, ASideMayBeOffByAFortiethOrTwiceThatWhereItIsCut) {
  // Unequal resolutions reveal swapped axes: 5000 by 350 pixels are 5 by 3.5 inches. The tolerance
  // of 2.5% allows a width up to 5125.
  constexpr Resolution kDpi{1000, 100};
  EXPECT_TRUE(MatchPrintSizeStrict({5000, 350}, kDpi));
  EXPECT_TRUE(MatchPrintSizeStrict({3500, 500}, kDpi));
  EXPECT_TRUE(MatchPrintSizeStrict({5125, 350}, kDpi));
  EXPECT_TRUE(MatchPrintSizeStrict({6140, 409}, kDpi));  // Only as 6 x 4 inches.
  EXPECT_TRUE(MatchPrintSizeStrict({5770, 385}, kDpi));  // Only as 150 x 100 mm.
  EXPECT_FALSE(MatchPrintSizeStrict({5130, 350}, kDpi));
  EXPECT_FALSE(MatchPrintSizeStrict({5000, 350}, {0, 100}));

  EXPECT_TRUE(MatchPrintSize({5130, 350}, kDpi, {.width = true}));
  EXPECT_FALSE(MatchPrintSize({5130, 350}, kDpi, {.height = true}));
  // A cut height may be 5% off, so 5 inches allow 4.75: 476 pixels pass and 474 do not.
  EXPECT_TRUE(MatchPrintSize({3500, 476}, kDpi, {.height = true}));
  EXPECT_FALSE(MatchPrintSize({3500, 474}, kDpi, {.height = true}));
}

TEST(PrintSizes, TheRightProportionsExcuseAWidthThatIsALittleOff) {
  EXPECT_TRUE(MatchPrintSizeOrAspect({5.1, 3.45}));
  EXPECT_TRUE(MatchPrintSizeOrAspect({6.2, 4.14}));
  EXPECT_TRUE(MatchPrintSizeOrAspect({4.14, 6.2}));
  EXPECT_FALSE(MatchPrintSizeOrAspect({6.2, 3.94}));
  EXPECT_FALSE(MatchPrintSizeOrAspect({6.3, 4.2}));
  EXPECT_FALSE(MatchPrintSizeOrAspect({0, 0}));

  // 2.4% and 3% too long, which is within 1% of the aspect.
  EXPECT_FALSE(MatchPrintSizeOrAspect({6.144, 4.12}));
  // Turned round, the width is the side that is 3% off, and so the proportions get to decide.
  EXPECT_TRUE(MatchPrintSizeOrAspect({4.12, 6.144}));
}

TEST(PrintSizes, TheBestFitGivesTheBonusAndSmallRectanglesShrink) {
  const auto about = [](double score) { return DoubleNear(score, 1e-9); };
  EXPECT_THAT(ScorePrintSize({6, 4}, 1.5), FieldsAre(about(6.5), true));
  EXPECT_THAT(ScorePrintSize({100 / 25.4, 150 / 25.4}, 1.5), FieldsAre(about(5.5), true));
  // 1% and 2% off: 5 x 0.6 x 0.2.
  EXPECT_THAT(ScorePrintSize({5.05, 3.43}, 1.5), FieldsAre(about(2.1), true));
  // An area of 1 square inch leaves the score alone, while a quarter of one brings 2 down to 0.5.
  EXPECT_THAT(ScorePrintSize({2, 0.5}, 1.5), FieldsAre(1.5, false));
  EXPECT_THAT(ScorePrintSize({0.5, 0.5}, 2), FieldsAre(0.5, false));
}

}  // namespace
}  // namespace vesparol::imagelib
