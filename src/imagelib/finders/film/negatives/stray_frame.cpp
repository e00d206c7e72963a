#include "imagelib/finders/film/negatives/stray_frame.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/finders/film/negatives/level_spread.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

constexpr int kLeastFrameCount = 3;

// The way to its nearest neighbour, in multiples of that of the next loneliest frame.
constexpr std::int64_t kFarFactor = 5;
constexpr std::int64_t kVeryFarFactor = 10;

constexpr double kFlatSpread = 0.1;     // Of the gray scale.
constexpr double kLeastLitShare = 0.5;  // Of the frame's pixels.
constexpr int kHighestDarkLevel = kLevelCount / 4;

// Across plus down; 0 when they touch.
int GapBetween(const Box& a, const Box& b) {
  const Box between = Intersection(a, b);
  return std::max(-between.Width(), 0) + std::max(-between.Height(), 0);
}

// Looks ever further around the box, until nothing unseen could be nearer.
int GapToNearest(int item, std::span<const Box> boxes, const BoxIndex& index, Size image) {
  int nearest = image.width + image.height;
  for (int reach = 1;; reach *= 2) {
    for (const int other : index.Meeting(Grown(boxes[item], reach, reach))) {
      if (other != item) nearest = std::min(nearest, GapBetween(boxes[item], boxes[other]));
    }
    if (nearest <= reach) return nearest;
  }
}

struct Loneliest {
  int frame = 0;  // The first on a tie.
  int gap = 0;
  int nextGap = 0;  // The largest among the others.

  bool StandsOutBy(std::int64_t factor) const { return gap >= factor * nextGap; }
};

Loneliest FindLoneliest(const Frames& frames, Size image) {
  const std::vector<Box> boxes = BoxesOf(frames);
  const BoxIndex index(boxes);
  Loneliest loneliest;
  for (int i = 0; i < std::ssize(boxes); ++i) {
    const int gap = GapToNearest(i, boxes, index, image);
    if (gap > loneliest.gap) {
      loneliest = {.frame = i, .gap = gap, .nextGap = loneliest.gap};
    } else {
      loneliest.nextGap = std::max(loneliest.nextGap, gap);
    }
  }
  return loneliest;
}

// The level itself included.
LevelSpread MeasureSpreadAboveLevel(const LevelCounts& counts, int firstLevel) {
  LevelSpread spread;
  for (int level = firstLevel; level < kLevelCount; ++level) spread.Add(level, counts[level]);
  return spread;
}

LevelSpread MeasureGraySpread(const LevelCounts& counts) {
  return MeasureSpreadAboveLevel(counts, 0);
}

bool IsFlat(const LevelSpread& spread) { return spread.Deviation() / kLevelCount <= kFlatSpread; }

}  // namespace

void RemoveStrayFrame(Frames& frames, const ByteMap& gray, int darkLevel,
                      const FrameFormat& format) {
  if (std::ssize(frames) < kLeastFrameCount) return;
  const Loneliest loneliest = FindLoneliest(frames, gray.Extent());
  if (!loneliest.StandsOutBy(kFarFactor)) return;

  const auto frame = frames.begin() + loneliest.frame;
  const LevelCounts counts = CountRunShapeLevels(gray, frame->m_runs);
  const LevelSpread whole = MeasureGraySpread(counts);
  const LevelSpread lit = MeasureSpreadAboveLevel(counts, std::min(darkLevel, kHighestDarkLevel));

  // Some holder in the box makes even an empty window vary. Without it, it takes more evidence.
  const bool isFlatButForHolder =
      IsFlat(lit) && Share(lit.Count(), whole.Count()) >= kLeastLitShare;
  const bool isSuspect = AreaPenalty(*frame, format) < 0 || loneliest.StandsOutBy(kVeryFarFactor);
  if (IsFlat(whole) || (isFlatButForHolder && isSuspect)) frames.erase(frame);
}

}  // namespace vesparol::imagelib
