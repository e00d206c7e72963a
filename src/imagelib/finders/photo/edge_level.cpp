// The bed's noise makes a peak at the weak end of the histogram, and real edges a long tail. The
// level belongs in the valley behind that peak, provided that some of the image is left above it.
// A valley at the lowest level that is allowed tells little, since the noise may reach beyond it;
// then the way the counts fall from there is looked at as well.

#include "imagelib/finders/photo/edge_level.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>

#include "imagelib/core/context.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

using Counts = std::span<const int>;

// Edge strengths.
constexpr int kLowestLevel = 8;
constexpr int kHighestLevel = 32;
constexpr int kLowestCliffLevel = 12;
constexpr Range kFootLevels{kLowestLevel, 24};

// Of the image's pixels.
constexpr double kLeastEdgeShare = 0.005;
constexpr double kAmpleEdgeShare = 0.02;

constexpr int kRaggedPeakCount = 3;
// Levels from the foot's lowest, counted for the steepest drop and summed for the two steepest.
constexpr int kSteepestDropLevelsFromStart = 2;
constexpr int kTwoSteepestLevelsFromStart = 3;
constexpr int kSmoothingHalfWidth = 1;                  // Bins.
constexpr double kCliffDrop = 0.5;                      // Of the count before it.
constexpr double kComparableDrop = 0.6666666666666666;  // Of the steepest.

constexpr int kDarkestThreshold = 64;  // The gray level that asks for kHighestLevel.

std::int64_t CountFrom(Counts counts, int level) {
  return std::accumulate(counts.begin() + level, counts.end(), std::int64_t{0});
}

int CountOfShare(Counts counts, double share) {
  return RoundHalfAway(static_cast<double>(CountFrom(counts, 0)) * share);
}

// The share of its count that is lost from this level to the next; negative for a rise.
double DropAfter(Counts counts, int level) {
  return Share(counts[level] - counts[level + 1], counts[level]);
}

// ---- The valley.

int FirstPeak(Counts counts) {
  if (counts[0] > counts[1]) return 0;
  for (int level = 1; level < kHighestLevel; ++level) {
    if (counts[level] >= counts[level - 1] && counts[level] >= counts[level + 1]) return level;
  }
  return kNone;
}

int ValleyAfterFirstPeak(Counts counts) {
  const int peak = FirstPeak(counts);
  if (peak == kNone) return kHighestLevel;
  for (int level = peak + 1; level < kHighestLevel; ++level) {
    if (counts[level] <= counts[level - 1] && counts[level] <= counts[level + 1]) {
      return std::max(level, kLowestLevel);
    }
  }
  return kLowestLevel;
}

// The highest level below `end` that has more than this share of the pixels at or above it, or 0.
int LevelWithTail(Counts counts, double share, int end) {
  const int wanted = CountOfShare(counts, share);
  std::int64_t tail = CountFrom(counts, end);
  for (int level = end - 1; level > 0; --level) {
    tail += counts[level];
    if (tail > wanted) return level;
  }
  return 0;
}

// The foot of the sharpest fall among the levels that leave a fair number of edges.
int LevelInTail(Counts counts) {
  const int sparse = LevelWithTail(counts, kLeastEdgeShare, kLevelCount);
  const int ample = LevelWithTail(counts, kAmpleEdgeShare, sparse);
  const Range levels{std::max(ample, kLowestLevel), std::min(sparse, kHighestLevel)};

  int foot = levels.start;
  double sharpest = 0;
  for (int level = levels.start; level < levels.end; ++level) {
    const double fall = Share(counts[level] - counts[level + 1], counts[level + 1]);
    if (fall <= sharpest) continue;
    foot = level + 1;
    if (level > levels.start) sharpest = fall;  // The first fall gives way to any later one.
  }
  return foot;
}

int FindEdgeLevelValley(Counts counts) {
  const int level = ValleyAfterFirstPeak(counts);
  if (level == kLowestLevel) return level;
  const bool leavesEdges = Share(CountFrom(counts, level), CountFrom(counts, 0)) >= kLeastEdgeShare;
  return leavesEdges ? level : LevelInTail(counts);
}

// ---- A steep foot: the noise is still falling away at the lowest level.

using FootDrops = std::array<double, kFootLevels.end - kFootLevels.start>;

// The first of the largest, leaving one out.
int LargestDrop(const FootDrops& drops, int except = kNone) {
  int largest = except == 0 ? 1 : 0;
  for (int i = largest + 1; i < std::ssize(drops); ++i) {
    if (i != except && drops[i] > drops[largest]) largest = i;
  }
  return largest;
}

// The two steepest drops lie at the start of the foot: the steepest within its first levels, and
// both together not far from its lowest level.
bool IsSteepestAtStart(const FootDrops& drops) {
  const int first = LargestDrop(drops);
  return first < kSteepestDropLevelsFromStart &&
         first + LargestDrop(drops, first) < kTwoSteepestLevelsFromStart;
}

// Each place where the fall slackens raises the level by its distance from the lowest.
int LevelBeyondSteepFoot(Counts counts) {
  FootDrops drops;
  for (int i = 0; i < std::ssize(drops); ++i) drops[i] = DropAfter(counts, kFootLevels.start + i);
  if (!IsSteepestAtStart(drops)) return kLowestLevel;

  int level = kLowestLevel;
  for (int i = 0; i + 2 < std::ssize(drops); ++i) {
    if (drops[i + 1] > drops[i] && drops[i + 2] > drops[i]) level += i;
  }
  return level;
}

// ---- A ragged foot: a patterned bed has several peaks of its own, which end in a cliff.

int CountHistogramPeaks(Counts counts, Range levels) {
  int peaks = 0;
  for (int level = levels.start; level < levels.end; ++level) {
    if (counts[level] > counts[level - 1] && counts[level] > counts[level + 1]) ++peaks;
  }
  return peaks;
}

int LoweredToLeaveEdges(Counts counts, int level) {
  std::int64_t above = CountFrom(counts, level + 1);
  if (Share(above, CountFrom(counts, 0)) >= kLeastEdgeShare) return level;
  const int wanted = CountOfShare(counts, kLeastEdgeShare);
  while (level >= 1 && above < wanted) above += counts[level--];
  return level;
}

int FindSteepestDropLevel(Counts counts, Range levels) {
  int cliff = levels.start;
  for (int level = levels.start; level < levels.end; ++level) {
    if (DropAfter(counts, level) > DropAfter(counts, cliff)) cliff = level;
  }
  const double steepest = DropAfter(counts, cliff);
  if (steepest <= kCliffDrop || cliff < kLowestCliffLevel) return kLowestLevel;

  int lastCliff = levels.end - 1;
  while (DropAfter(counts, lastCliff) < steepest * kComparableDrop) --lastCliff;
  const int level = LoweredToLeaveEdges(counts, lastCliff);
  return level >= kLowestCliffLevel ? level : kLowestLevel;
}

}  // namespace

int EstimateBackgroundLevel(const LevelCounts& histogram) {
  int level = FindEdgeLevelValley(histogram);
  if (level == kLowestLevel) level = LevelBeyondSteepFoot(histogram);
  if (level == kLowestLevel && CountHistogramPeaks(histogram, kFootLevels) >= kRaggedPeakCount) {
    level =
        FindSteepestDropLevel(MovingAverageRounded(histogram, kSmoothingHalfWidth), kFootLevels);
  }
  return level;
}

int EdgeLevelForThreshold(int grayThreshold) {
  constexpr int kFullDarkening = kDefaultThreshold - kDarkestThreshold;
  const int darkening = std::clamp(kDefaultThreshold - grayThreshold, 0, kFullDarkening);
  return kLowestLevel +
         RoundHalfAway(Share((kHighestLevel - kLowestLevel) * darkening, kFullDarkening));
}

}  // namespace vesparol::imagelib
