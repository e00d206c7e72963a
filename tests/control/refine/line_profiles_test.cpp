/*
 * Checks the gray profiles of an image, one value for each row or column of a rectangle, and the
 * floor level taken from such a profile. A six-pixel image makes the truncation visible, first one
 * axis at a time and then both in one call, which must give the same numbers. The floor is tested
 * on bare lists of numbers.
 */
#include "control/refine/line_profiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vesparol {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(LineProfiles, TruncateEachPixelAndThenEachLineOfWhatLiesInsideTheImage) {
  // Grays of 9, 1, 2 over 9, 151, 150.
  const RgbImage image(3, 2, {9, 9, 9, 0, 0, 5, 8, 0, 0, 9, 9, 9, 151, 151, 151, 150, 152, 150});
  const PixelRect rect = {1, -5, 9, 9};

  // The pixel (0, 0, 5) has gray 5 / 3 = 1 and (8, 0, 0) has 2, so the row gives 3 / 2 = 1;
  // without truncating the pixels first it would give 2.
  EXPECT_THAT(MeanGrayProfile(image, rect, Axis::kRows), ElementsAre(1, 150));
  EXPECT_THAT(MeanGrayProfile(image, rect, Axis::kColumns), ElementsAre(76, 76));
  // Bright means above the level: 151 counts and 150 does not.
  EXPECT_THAT(BrightCountProfile(image, rect, Axis::kRows, 150), ElementsAre(0, 1));
  EXPECT_THAT(BrightCountProfile(image, rect, Axis::kColumns, 150), ElementsAre(1, 0));
  EXPECT_THAT(MeanGrayProfile(image, {3, 0, 5, 2}, Axis::kRows), IsEmpty());
}

TEST(LineProfiles, BothAxesAtOnceAreEachAxisOnItsOwn) {
  // Grays of 9, 1, 2 over 9, 151, 150; rows of three pixels, columns of two.
  const RgbImage image(3, 2, {9, 9, 9, 0, 0, 5, 8, 0, 0, 9, 9, 9, 151, 151, 151, 150, 152, 150});
  const PixelRect rect = {-1, -5, 9, 9};

  const LineProfiles means = MeanGrayProfiles(image, rect);
  EXPECT_THAT(means.rows, ElementsAre(4, 103));
  EXPECT_THAT(means.columns, ElementsAre(9, 76, 76));
  const LineProfiles counts = BrightCountProfiles(image, rect, 150);
  EXPECT_THAT(counts.rows, ElementsAre(0, 1));
  EXPECT_THAT(counts.columns, ElementsAre(0, 1, 0));
  // Two columns beside the image hold no pixel, in either axis.
  const LineProfiles beside = MeanGrayProfiles(image, {3, 0, 5, 2});
  EXPECT_THAT(beside.rows, IsEmpty());
  EXPECT_THAT(beside.columns, IsEmpty());
}

TEST(LineProfiles, TheFloorLiesJustAboveTheDarkestTwentieth) {
  LineProfile profile(19, 100);
  profile[7] = 10;
  // A twentieth of 19 entries is none, so the darkest one counts and gives 10 + 1. Of twenty
  // entries one is passed over, and the next, 40, gives 41.
  EXPECT_EQ(ProfileFloorLevel(profile), 11);
  profile.push_back(40);
  EXPECT_EQ(ProfileFloorLevel(profile), 41);

  // The floor here is 10 + 1 = 11, and entries below it go negative instead of stopping at zero.
  EXPECT_THAT(LoweredToFloor({30, 10, 20}), ElementsAre(19, -1, 9));
  EXPECT_THAT(LoweredToFloor({}), IsEmpty());
}

}  // namespace
}  // namespace vesparol
