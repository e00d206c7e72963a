// The gaps between clusters that face each other go into a histogram, in which the line spacing
// makes the heaviest peak. The estimate lies half way down that peak's far side, so that a cluster
// reaches its next line but not the next paragraph.

#include "imagelib/legacy/text/cluster_gaps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMinClusterCount = 10;
constexpr double kGapLimitInches = 0.25;
constexpr int kSmoothingHalfWidthPixels = 2;
constexpr double kPeakMinShare = 0.333333;
constexpr int kPeakMinGapCount = 10;

struct GapPeak {
  Range fallingFlank;
  std::int64_t mass = 0;
};

// One-sided: the later box has to span the place where the earlier one ends.
bool Faces(const Box& earlier, const Box& later, Axis lines) {
  return lines == Axis::kRows ? later.x0 <= earlier.x1 && earlier.x1 <= later.x1
                              : later.y0 <= earlier.y1 && earlier.y1 <= later.y1;
}

std::vector<int> CountGaps(std::span<const TextCluster> clusters, Axis lines, int limit) {
  std::vector<int> counts(limit);
  const BoxIndex index = IndexClusters(clusters);
  for (int i = 0; i < std::ssize(clusters); ++i) {
    const Box& box = clusters[i].box;
    for (const int j : index.Meeting(GrownAcross(box, limit - 1, lines))) {
      if (j <= i || !Faces(box, clusters[j].box, lines)) continue;
      const int gap = std::abs(DistanceAcross(box, clusters[j].box, lines));
      if (gap > 0) ++counts[gap];
    }
  }
  return counts;
}

std::int64_t Sum(std::span<const int> counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

// The peak whose far side starts at `fall`. It reaches back over all that is as high as that bin,
// and then down its near side.
GapPeak PeakFallingAt(std::span<const int> counts, int fall) {
  int end = fall + 1;
  while (end < std::ssize(counts) && counts[end] < counts[end - 1]) ++end;
  int start = fall;
  while (start > 0 && counts[start - 1] >= counts[fall]) --start;
  while (start > 0 && counts[start - 1] < counts[start]) --start;
  return {{fall, end}, Sum(counts.subspan(start, end - start))};
}

GapPeak HeaviestPeak(std::span<const int> counts) {
  GapPeak heaviest;
  for (int bin = 1; bin < std::ssize(counts); ++bin) {
    if (counts[bin] >= counts[bin - 1]) continue;
    const GapPeak peak = PeakFallingAt(counts, bin);
    if (peak.mass > heaviest.mass) heaviest = peak;
    bin = peak.fallingFlank.end;
  }
  return heaviest;
}

}  // namespace

int EstimateClusterGap(std::span<const TextCluster> clusters, Axis lines, int reach, int dpi) {
  if (std::ssize(clusters) < kMinClusterCount) return 0;
  const int limit = std::max(RoundHalfAway(kGapLimitInches * dpi), 1);
  const std::vector<int> counts =
      MovingAverageRounded(CountGaps(clusters, lines, limit), kSmoothingHalfWidthPixels);

  const GapPeak peak = HeaviestPeak(counts);
  const int minMass = RoundHalfAway(static_cast<double>(Sum(counts)) * kPeakMinShare);
  if (peak.mass < std::max(minMass, kPeakMinGapCount)) return reach;
  return (peak.fallingFlank.start + peak.fallingFlank.end) / 2;
}

}  // namespace vesparol::imagelib
