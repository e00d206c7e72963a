#include "imagelib/finders/photo/edge_map.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/edge_level.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"
#include "support/scene.h"

namespace vesparol::imagelib {
namespace {

using test::Gray;
using test::Scene;
using testing::ElementsAre;

std::vector<int> Strengths(const VardenmorContext& context) {
  const ByteMap map = BuildEdgeMap(context);
  return {map.Bytes().begin(), map.Bytes().end()};
}

std::vector<int> GrayStrengths(Size size, const std::vector<std::uint8_t>& levels) {
  VardenmorContext context;
  EXPECT_EQ(InternalizeData(context, {8, size, {75, 75}, levels.data()}), VS_OK);
  return Strengths(context);
}

TEST(EdgeMap, IsTheMeanDifferenceFromTheDiagonalNeighboursThatExist) {
  EXPECT_THAT(GrayStrengths({3, 3}, {255, 100, 0, 0, 0, 0, 0, 0, 0}),
              ElementsAre(178, 70, 0, 35, 44, 35, 0, 0, 0));
  EXPECT_THAT(Strengths(test::Load(Scene(3, 3, Gray(0)).Fill({1, 1, 2, 2}, {0, 0, 30}))),
              ElementsAre(7, 0, 7, 0, 7, 0, 7, 0, 7));
  EXPECT_THAT(GrayStrengths({1, 3}, {0, 255, 0}), ElementsAre(0, 0, 0));
  EXPECT_THAT(GrayStrengths({3, 1}, {0, 255, 0}), ElementsAre(0, 0, 0));
}

// Each pixel on its own: the rounded mean of its differences from the diagonal neighbours in every
// plane, then seven tenths of it.
std::vector<int> StrengthsPlainly(Size size, int planes, const std::vector<std::uint8_t>& pixels) {
  std::vector<int> strengths;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      int sum = 0;
      int count = 0;
      for (int plane = 0; plane < planes; ++plane) {
        const auto at = [&](int column, int row) {
          return pixels[(std::size_t{1} * row * size.width + column) * planes + plane];
        };
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
          if (x + dx < 0 || x + dx >= size.width || y + dy < 0 || y + dy >= size.height) continue;
          sum += std::abs(at(x, y) - at(x + dx, y + dy));
          ++count;
        }
      }
      strengths.push_back(count == 0 ? 0 : (sum + count / 2) / count * 7 / 10);
    }
  }
  return strengths;
}

TEST(EdgeMap, IsThePlainMeanOfEachPixelsDifferences) {
  // Noise of every level, and rows of black and white for the largest sums. The widths leave
  // fewer than sixteen pixels between the first and the last, sixteen, and more that are not a
  // multiple of sixteen.
  test::Noise noise(5);
  for (const Size size :
       {Size{2, 2}, Size{3, 7}, Size{17, 3}, Size{18, 3}, Size{33, 2}, Size{41, 29}}) {
    for (const int planes : {1, 3}) {
      for (const bool stripes : {false, true}) {
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < size.width * size.height; ++i) {
          const int y = i / size.width;
          for (int plane = 0; plane < planes; ++plane) {
            pixels.push_back(stripes ? (y % 2 == 0 ? 0 : 255) : noise.Between(0, 255));
          }
        }
        VardenmorContext context;
        ASSERT_EQ(InternalizeData(context, {8 * planes, size, {75, 75}, pixels.data()}), VS_OK);
        EXPECT_EQ(Strengths(context), StrengthsPlainly(size, planes, pixels))
            << size.width << " x " << size.height << ", " << planes << " planes";
      }
    }
  }
}

// The steps have the strengths 14 and 70, and the threshold 136 asks for 20.
TEST(EdgeMap, ADarkThresholdAddsTheStrongEdgesToTheWorkMap) {
  const Scene steps =
      Scene(9, 2, Gray(0)).Fill({3, 0, 6, 2}, Gray(40)).Fill({6, 0, 9, 2}, Gray(240));
  for (const std::uint8_t threshold : {136, 208}) {
    VardenmorContext context = test::Load(steps);
    context.m_thresholds[0] = threshold;
    context.m_workMap = test::Draw({"#........", "#........"});
    EXPECT_EQ(test::Rows(FindEdges(context))[0], "..##.##..");
    EXPECT_EQ(test::Rows(context.m_workMap)[0], threshold == 136 ? "#....##.." : "#........");
  }
}

// A bright last column has the strengths 70 and 140 beside nothing but 0, so that the level is the
// lowest, 8. The strong edges reach the map's last pixel.
TEST(EdgeMap, TheStrongEdgesReachTheLastPixel) {
  VardenmorContext context = test::Load(Scene(9, 2, Gray(0)).Fill({8, 0, 9, 2}, Gray(200)));
  context.m_thresholds[0] = 136;
  context.m_workMap = test::Draw({"#........", "#........"});
  EXPECT_THAT(test::Rows(FindEdges(context)), ElementsAre(".......##", ".......##"));
  EXPECT_THAT(test::Rows(context.m_workMap), ElementsAre("#......##", "#......##"));
}

TEST(EdgeLevel, RisesAsTheThresholdDarkens) {
  for (const auto& [threshold, level] :
       {std::pair{255, 8}, {208, 8}, {205, 9}, {136, 20}, {0, 32}}) {
    EXPECT_EQ(EdgeLevelForThreshold(threshold), level) << threshold;
  }
}

// `bare` pixels of strength 0, `counts` from strength `first` on, and `strong` ones far above.
LevelCounts Histogram(int bare, int first, std::initializer_list<int> counts, int strong) {
  LevelCounts histogram{};
  histogram[0] = bare;
  std::ranges::copy(counts, histogram.begin() + first);
  histogram[100] = strong;
  return histogram;
}

TEST(EdgeLevel, LiesBehindTheNoise) {
  LevelCounts rising{};
  for (int level = 0; level < 40; ++level) rising[level] = level;
  const auto slope = {9000, 8000, 7000, 6000, 5000, 4000, 3000, 900, 800, 200, 100, 60, 30, 35};
  const auto ragged = {900, 800, 900, 800, 900, 800, 900, 900, 900, 900};

  const struct {
    const char* what;
    LevelCounts histogram;
    int level;
  } cases[] = {
      {"an early valley", Histogram(900, 1, {400, 100, 20, 5, 1, 2}, 100), 8},
      {"no peak", rising, 32},
      {"a valley at 13", Histogram(10000, 1, slope, 1000), 13},
      // 0.1 % are left there; 2 % lie from 8 on and 0.5 % from 10, and 9 to 10 is the sharp fall.
      {"a valley with too few edges", Histogram(10000, 1, slope, 0), 10},
      // The drops are 0.8, 0.7, 0.5, 0.1, 0.33, 0.5 and then 0.
      {"a steep foot that slackens at 11",
       Histogram(9000, 8,
                 {10000, 2000, 600, 300, 270, 180, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90, 90}, 0),
       11},
      // Smoothed, the counts end 900, 600, 300, 0 from 17 on.
      {"three peaks and a cliff", Histogram(9000, 9, ragged, 1000), 19},
      {"a cliff with too few edges", Histogram(9000, 9, ragged, 0), 18},
  };
  for (const auto& [what, histogram, level] : cases) {
    EXPECT_EQ(EstimateBackgroundLevel(histogram), level) << what;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
