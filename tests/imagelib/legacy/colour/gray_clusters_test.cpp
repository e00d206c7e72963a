/*
 * Checks how a histogram of gray levels is split into clusters: which peaks are accepted, where
 * their centres lie and how far each cluster reaches. Histograms are built from plateaus of equal
 * counts, and each is passed to the search once. Lone levels show the smoothing over 13 levels,
 * since one count spreads into a plateau of that width.
 */
#include "imagelib/legacy/colour/gray_clusters.h"

#include <gtest/gtest.h>

#include <vector>

namespace vesparol::imagelib {
namespace {

// Each level from `first` to `last` occurs `count` times.
struct Plateau {
  int first;
  int last;
  int count;
};

GrayClusters ClustersOf(const std::vector<Plateau>& plateaus) {
  LevelCounts histogram{};
  for (const Plateau& plateau : plateaus) {
    for (int level = plateau.first; level <= plateau.last; ++level) {
      // Counts are set, not added, so where plateaus overlap the later one wins.
      histogram[level] = plateau.count;
    }
  }
  return FindGrayClusters(histogram).value();
}

TEST(GrayClusters, APeakNeedsHeightAndAValleyOnEitherSide) {
  // Centres are listed from the highest peak down. A lone level of 59 smooths to 59 / 13 = 4.5,
  // rounded to 5; taken from 100 to 106, its centre is 103. Beside a peak of 100, a second one of
  // 40 needs a valley of 10, as 18 is too shallow.
  const struct {
    const char* what;
    std::vector<Plateau> histogram;
    std::vector<double> centres;
  } cases[] = {
      {"no pixels", {}, {}},
      {"58 pixels smooth to 4, which is noise", {{100, 100, 58}}, {}},
      {"59 smooth to 5 on levels 94 to 106, taken from 100 on", {{100, 100, 59}}, {103}},
      {"peaks at both ends, the higher first", {{0, 0, 130}, {255, 255, 260}}, {255, 0}},
      {"no valley at all", {{0, 255, 10}}, {127.5}},
      {"a deep valley", {{50, 69, 100}, {70, 99, 10}, {100, 119, 100}}, {59.5, 109.5}},
      {"a shallow valley", {{50, 69, 100}, {70, 99, 80}, {100, 119, 100}}, {59.5}},
      {"near a cluster, half is too shallow", {{50, 69, 100}, {70, 82, 18}, {83, 99, 40}}, {59.5}},
      {"a quarter is deep enough", {{50, 69, 100}, {70, 82, 10}, {83, 99, 40}}, {59.5, 91}},
      {"1/256 of the highest peak is noise", {{50, 50, 13 * 2560}, {200, 200, 13 * 10}}, {53}},
      {"a little more is not", {{50, 50, 13 * 2560}, {200, 200, 13 * 11}}, {53, 203}},
  };
  for (const auto& [what, histogram, centres] : cases) {
    EXPECT_EQ(ClustersOf(histogram).centres, centres) << what;
  }
}

// A single level makes a cluster 14 wide, centred 3 above it.
TEST(GrayClusters, ClustersMeetHalfwayAndReachTwoAndAHalfWidths) {
  // The centres are 53 and 103, so 78 is halfway and goes to the first. The reach is 2.5 * 14 =
  // 35, which takes in 137, at a distance of 34, but not 138. The single pixels are too faint to
  // make peaks.
  const GrayClusters two = ClustersOf({{50, 50, 130}, {100, 100, 130}, {78, 79, 1}, {137, 138, 1}});
  EXPECT_EQ(two.clusterOf[78], 0);
  EXPECT_EQ(two.clusterOf[79], 1);
  EXPECT_EQ(two.clusterOf[137], 1);
  EXPECT_EQ(two.clusterOf[138], kNone);
}

TEST(GrayClusters, ALoneClusterReachesThreeTimesAsFar) {
  // The centre is 103 and the reach 3 * 35 = 105, so 207 is still inside and 208 is not. Level 0,
  // at a distance of 103, belongs to it as well.
  const GrayClusters one = ClustersOf({{100, 100, 130}, {207, 208, 1}, {0, 0, 1}});
  EXPECT_EQ(one.clusterOf[0], 0);
  EXPECT_EQ(one.clusterOf[207], 0);
  EXPECT_EQ(one.clusterOf[208], kNone);
}

}  // namespace
}  // namespace vesparol::imagelib
