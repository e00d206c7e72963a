/*
 * Checks how pixels are counted and smoothed on a plane of chroma bins, and how summits of those
 * counts become clusters. Loading a plane comes first, then the search writes a cluster number
 * into its bins, and the spread is measured from the result. The cluster tests use a single row of
 * bins, so a short list of counts describes a whole plane.
 */
#include "imagelib/legacy/colour/chroma_clusters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol::imagelib {
namespace {

// Bins side by side on the plane's last row, where smoothing leaves the counts as they are.
constexpr int kRow = 255;
constexpr int kFirstColumn = 100;

// Bin i receives counts[i] pixels of one chroma, all bright enough to be counted. The default
// limit is above the largest count used with it, so it cuts nothing.
ChromaPlane ClusteredRow(const std::vector<int>& counts, int binLimit = 1000) {
  std::vector<LumaChroma> pixels;
  for (int i = 0; i < std::ssize(counts); ++i) {
    pixels.insert(pixels.end(), counts[i],
                  {100, kRow, static_cast<std::uint8_t>(kFirstColumn + i)});
  }
  ChromaPlane plane;
  plane.Load(pixels, binLimit);
  EXPECT_EQ(FindChromaClusters(plane), VS_OK);
  return plane;
}

TEST(ChromaPlane, SmoothsOverThreeByThreeBinsAndLeavesOutNearBlack) {
  std::vector<LumaChroma> pixels(5, {100, 50, 50});  // 5/9 rounds to 1,
  pixels.insert(pixels.end(), 4, {100, 20, 20});     // and 4/9 to 0.
  // Nine pixels of one chroma would show among the used bins if they were counted, as the four at
  // {20, 20} do.
  pixels.insert(pixels.end(), 9, {.gray = 8});
  ChromaPlane plane;
  plane.Load(pixels, 1000);

  // A bin is listed if it holds pixels, even when it smooths to 0 like {20, 20}, or if smoothing
  // spreads a count into it, like the neighbours of {50, 50}.
  const std::vector<Chroma> expected{{20, 20}, {49, 49}, {49, 50}, {49, 51}, {50, 49},
                                     {50, 50}, {50, 51}, {51, 49}, {51, 50}, {51, 51}};
  EXPECT_EQ(std::vector(plane.UsedBins().begin(), plane.UsedBins().end()), expected);
  EXPECT_EQ(plane.At({20, 20}).smoothed, 0);
  EXPECT_EQ(plane.At({49, 49}).smoothed, 1);
}

TEST(ChromaClusters, OnlyASummitThatStandsClearIsAColour) {
  // Clusters are numbered from the highest summit down, so {80, 20, 90} gives its right bin number
  // 0. A dip to half parts the equal summits of {90, 45, 90} but not the unequal ones of {90, 40,
  // 80}. The noise limit for a summit of 640 is 640 / 128 = 5, which is itself still noise.
  const struct {
    const char* what;
    std::vector<int> counts;
    std::vector<int> clusters;
  } cases[] = {
      {"a shallow dip does not part two summits", {90, 40, 80}, {0, 0, 0}},
      {"a deep one does, and goes to the left on a tie", {80, 20, 90}, {1, 1, 0}},
      {"a valley is shared out from both sides", {90, 9, 9, 9, 9, 80}, {0, 0, 0, 1, 1, 1}},
      {"a bin between two goes to the nearer centre", {90, 80, 70, 9, 100}, {1, 1, 1, 0, 0}},
      {"a bump on a flank is rejected, then absorbed", {100, 20, 30}, {0, 0, 0}},
      {"equal summits on one hill merge", {90, 60, 90}, {0, 0, 0}},
      {"equal summits on two hills do not", {90, 45, 90}, {0, 0, 1}},
      {"faint summits need a deeper dip", {3, 1, 3}, {0, 0, 0}},
      {"a thin fringe joins, a stray does not", {90, 1, 1, 0, 2}, {0, 0, 0, kNone, kNone}},
      {"1/128 of the highest summit is noise", {640, 0, 0, 5}, {0, kNone, kNone, kNone}},
      {"a little more is not", {640, 0, 0, 6}, {0, kNone, kNone, 1}},
  };
  for (const auto& [what, counts, expected] : cases) {
    const ChromaPlane plane = ClusteredRow(counts);
    std::vector<int> clusters;
    for (int i = 0; i < std::ssize(counts); ++i) {
      clusters.push_back(plane.At({kRow, kFirstColumn + i}).cluster);
    }
    EXPECT_EQ(clusters, expected) << what;
  }
}

TEST(ChromaClusters, TheSpreadIsOfTheCappedCountsAboutTheMeanOfTheSeeds) {
  // The centre is the bin of 90 alone; the mean of all the pixels would lie 2/3 of a bin further
  // right.
  EXPECT_DOUBLE_EQ(ChromaSpread(ClusteredRow({90, 60, 30})), (60 * 1 + 30 * 4) / 180.0);
  // The limit cuts 500 to 90, leaving equal summits that merge. Their mean is the middle bin, so
  // its 60 pixels add only to the divisor.
  EXPECT_DOUBLE_EQ(ChromaSpread(ClusteredRow({500, 60, 90}, 90)), (90 * 1 + 90 * 1) / 240.0);
}

}  // namespace
}  // namespace vesparol::imagelib
