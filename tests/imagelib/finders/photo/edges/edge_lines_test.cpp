/*
 * Tests the steps from a map of edge pixels to the few lines that may be sides of a rectangle.
 * ProjectEdges counts the edge pixels along slanted rows and columns, giving a bin with length,
 * count and share for each. SelectProfileLines picks peaks from such a profile and returns their
 * indices, and ReduceProfileLines thins a list of indices in place. FindUpperTailLevel works on a
 * histogram of lines by percentage of coverage and returns the level where the well-covered ones
 * begin.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "imagelib/finders/photo/edges/edge_profile.h"
#include "imagelib/finders/photo/edges/line_selection.h"
#include "regiontoolkit/slanted_lines.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

std::vector<ProfileBin> ProfileOf(const std::vector<int>& edgeCounts, int length = 128) {
  std::vector<ProfileBin> profile;
  for (const int count : edgeCounts) profile.push_back({length, count, Share(count, length)});
  return profile;
}

// SampleProfile walks along each slanted line and is the reference for the faster projection,
// which starts from a list of edge pixels made once for all skews. The sizes include maps one
// pixel wide or high, and the skews come close to 45 degrees either way. The bins must agree in
// number before they can be compared by index.
TEST(EdgeLines, TheProfileEqualsOneCountedPixelByPixel) {
  test::Noise noise(1);
  for (const Size size : {Size{41, 29}, Size{1, 30}, Size{30, 1}, Size{97, 3}}) {
    LabelMap map(size);
    for (Label& pixel : map.Bytes()) pixel = noise.Chance(30) ? kLabelForeground : kLabelCurrent;
    const EdgePixels edges = ListEdgePixels(map);
    for (const double skew : {0.0, 0.01, -0.2, 0.785, -0.785}) {
      const SkewFrame frame(skew);
      const OutlinePolygon outline = BoxOutline(map.Bounds());
      const EdgeProfiles profiles = ProjectEdges(edges, frame);
      for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
        const std::vector<ProfileBin> slow =
            SampleProfile(map, SlantedLinesOver(axis, map.Bounds(), outline, frame.Slope()));
        const std::vector<ProfileBin>& fast =
            (axis == Axis::kRows ? profiles.rows : profiles.columns).bins;
        ASSERT_EQ(fast.size(), slow.size());
        for (int i = 0; i < std::ssize(slow); ++i) {
          EXPECT_THAT(fast[i], FieldsAre(slow[i].shapeCount, slow[i].darkCount, slow[i].darkShare));
        }
      }
    }
  }
}

TEST(EdgeLines, LinesAreLocalMaximaAboveTheMean) {
  // The mean is 328 / 11, about 30.
  EXPECT_THAT(SelectProfileLines(ProfileOf({90, 5, 20, 5, 60, 60, 40, 5, 10, 33}), 0, 75),
              ElementsAre(0, 4, 5, 9));
  EXPECT_THAT(SelectProfileLines(ProfileOf({90, 5}), 0, 75), IsEmpty());
  EXPECT_THAT(SelectProfileLines(ProfileOf({0, 0, 0, 0}), 0, 75), IsEmpty());
}

TEST(EdgeLines, ALineNeedsHalfTheLongestLengthOrAnInch) {
  const std::vector<ProfileBin> profile{
      {49, 49, 1.0}, {100, 0, 0.0}, {50, 50, 1.0}, {100, 0, 0.0}, {100, 90, 0.9}};
  // Half the longest length is 50, less than the inch of 75 pixels, so the line of 49 fails and
  // that of 50 just passes. At 49 dpi the inch is the smaller limit and admits both.
  EXPECT_THAT(SelectProfileLines(profile, 0, 75), ElementsAre(2, 4));
  EXPECT_THAT(SelectProfileLines(profile, 0, 49), ElementsAre(0, 2, 4));
}

TEST(EdgeLines, EqualLinesAreThinnedToTheCandidatesBudget) {
  const std::vector<ProfileBin> solid = ProfileOf(std::vector(20, 128));
  // The larger the second argument, the fewer lines remain: ten for 5, nine for 6 and seven for
  // 11. Among equals it is the first ones that go.
  EXPECT_THAT(SelectProfileLines(solid, 11, 75), ElementsAre(13, 14, 15, 16, 17, 18, 19));
  EXPECT_EQ(SelectProfileLines(solid, 6, 75).size(), 9u);
  EXPECT_EQ(SelectProfileLines(solid, 5, 75).size(), 10u);
}

// The divisor is the lowest count within two bins of the line, with 0 raised to 1 so that the
// division is defined. The list stays in order of position, not of weight.
TEST(EdgeLines, AFaintLineOnBareBedOutweighsAStrongOneInTexture) {
  // The weights are 100 x 100 / 50 = 200, 80 x 80 / 10 = 640 and 30 x 30 / 1 = 900.
  const std::vector<ProfileBin> profile =
      ProfileOf({100, 60, 50, 10, 60, 80, 60, 60, 0, 0, 30}, 100);
  std::vector<int> lines{0, 5, 10};
  ReduceProfileLines(lines, profile, 2);
  EXPECT_THAT(lines, ElementsAre(5, 10));
  ReduceProfileLines(lines, profile, 1);
  EXPECT_THAT(lines, ElementsAre(10));
}

// A cut lies two deviations above the mean: 14.7 + 2 x 11.3 gives 37 in the second case. It is
// repeated on what lies below until nothing lies above the new cut. In the last two cases the
// search for fifteen lines stops at 67, though only ten and five lines, or six, reach that level.
TEST(EdgeLines, TheUpperTailStartsAboveTheBulkButHoldsEnoughLines) {
  const struct {
    std::map<int, int> linesByPercent;
    int level;
  } cases[] = {
      {{{10, 2}, {90, 3}}, 0},
      {{{10, 50}, {14, 50}, {60, 6}}, 37},  // Mean 14.7, deviation 11.3; then a cut above all.
      {{{10, 50}, {14, 50}, {30, 6}, {90, 6}}, 22},  // Cut at 52, and again at 22.
      {{{10, 50}, {14, 50}, {60, 4}}, 14},           // Lowered to reach five lines.
      {{{40, 8}}, 40},                               // No bulk remains below.
      {{{70, 5}, {80, 10}, {90, 5}}, 80},            // Lowered to reach fifteen.
      {{{20, 10}, {90, 10}}, 67},
      {{{70, 1}, {99, 5}}, 67},  // There are no fifteen.
  };
  for (const auto& each : cases) {
    CoverageHistogram histogram{};
    for (const auto& [percent, lines] : each.linesByPercent) histogram[percent] = lines;
    EXPECT_EQ(FindUpperTailLevel(histogram), each.level)
        << testing::PrintToString(each.linesByPercent);
  }
}

}  // namespace
}  // namespace vesparol::imagelib
