/*
 * Rates how evenly light a frame is, as the share of its pixels that are at most a few levels
 * darker than their mean, or 0 when that mean is too dark.
 */
#include "imagelib/finders/common/blank_frame.h"

#include <cstdint>
#include <iterator>
#include <numeric>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMinBlankMeanLevel = 224;
constexpr int kMaxLevelsBelowMean = 8;

std::int64_t CountFromLevel(const LevelCounts& counts, int level) {
  return std::accumulate(counts.begin() + level, counts.end(), std::int64_t{0});
}

}  // namespace

double MeasureBlankFrame(const ShapeRecord& frame, const ByteMap& gray) {
  if (std::ssize(frame.m_outline) < kRectangleVertexCount) return 0;
  const LevelCounts counts = CountRunShapeLevels(gray, frame.m_runs);
  const std::int64_t total = CountFromLevel(counts, 0);
  const int mean = HistogramStatistics(counts, total).mean;
  if (mean < kMinBlankMeanLevel) return 0;
  // A mean of 230 counts levels 222 and up; the check above keeps the starting level at 216 or
  // more.
  return Share(CountFromLevel(counts, mean - kMaxLevelsBelowMean), total);
}

}  // namespace vesparol::imagelib
