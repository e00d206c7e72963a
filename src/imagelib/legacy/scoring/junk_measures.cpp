/*
 * Reduces a shape to the few numbers by which the junk rules decide, and changes neither plane nor
 * shape. Darkness and edge distance come from walking the shape clipped to the image, while
 * evenness of tone comes from a histogram of its gray levels. The measures share no state, so they
 * can be taken in any order.
 */
#include "imagelib/legacy/scoring/junk_measures.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "imagelib/core/histogram_peak.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

constexpr Range kNearlyBlackLevels{0, 64};

// A run on the top or bottom row counts whole. On other rows only its ends can lie on the border:
// in an image 100 wide, a run from 0 to 100 gives 2.
int BorderPixelsOfRun(int y, Range run, Size image) {
  if (y == 0 || y == image.height - 1) return run.Length();
  return (run.start == 0 ? 1 : 0) + (run.end == image.width ? 1 : 0);
}

std::int64_t CountPixels(const LevelCounts& counts, Range levels) {
  return std::accumulate(counts.begin() + levels.start, counts.begin() + levels.end,
                         std::int64_t{0});
}

Range MainTone(const LevelCounts& counts) {
  std::array<double, kLevelCount> histogram{};
  std::ranges::copy(counts, histogram.begin());
  return FindHistogramPeak(histogram, kNearlyBlackLevels.end).bins;
}

}  // namespace

std::int64_t SumDarkness(const ByteMap& plane, const RunShape& shape, int threshold) {
  std::int64_t darkness = 0;
  // A pixel at or above the threshold adds 0, so light pixels cannot cancel dark ones.
  ForEachPixel(shape, plane.Bounds(),
               [&](int x, int y) { darkness += std::max(threshold - plane.At(x, y), 0); });
  return darkness;
}

bool TouchesBorder(const Box& box, Size image) {
  return box.x0 == 0 || box.x1 == image.width || box.y0 == 0 || box.y1 == image.height;
}

EdgeDistance MeasureEdgeDistance(const RunShape& shape, Size image) {
  std::int64_t distanceSum = 0;
  std::int64_t pixels = 0;
  std::int64_t borderPixels = 0;
  ForEachRun(shape, image.Bounds(), [&](int y, Range run) {
    for (int x = run.start; x < run.end; ++x) {
      distanceSum += std::min({x, image.width - 1 - x, y, image.height - 1 - y});
    }
    pixels += run.Length();
    borderPixels += BorderPixelsOfRun(y, run, image);
  });
  return {.mean = Share(distanceSum, pixels), .borderPixels = borderPixels};
}

OutsidePeakPixels MeasureOutsidePeakPixels(const ByteMap& plane, const RunShape& shape) {
  const LevelCounts counts = CountRunShapeLevels(plane, shape);
  const std::int64_t total = CountPixels(counts, {0, kLevelCount});
  // The two ranges come off separately, so a level in both would be subtracted twice.
  const std::int64_t outside =
      total - CountPixels(counts, MainTone(counts)) - CountPixels(counts, kNearlyBlackLevels);
  return {.count = outside, .share = Share(outside, total)};
}

}  // namespace vesparol::imagelib
