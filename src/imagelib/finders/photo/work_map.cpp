// The page threshold is made for ink on paper. On a bed it can miss pale prints altogether, so it
// is raised until some of the image is dark. How far apart two marks may be and still belong
// together is then read from the map itself: thin strokes with wide gaps call for more bridging
// than solid areas do.

#include "imagelib/finders/photo/work_map.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>

#include "imagelib/core/ink_map.h"
#include "imagelib/core/threshold.h"
#include "imagelib/finders/photo/work_map_runs.h"
#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Of the image's pixels.
constexpr double kLeastDarkShare = 0.03;
constexpr double kMostDarkShare = 0.15;

constexpr double kShortRunInchesPerAxis = 0.05;  // So a short run is at most 0.1 inch.

// In runs squared for each pixel of ink, with the runs of rows and columns averaged.
constexpr double kSparseRunDensity = 1000.0;
constexpr double kBusyRunDensity = 4000.0;
constexpr double kDensityFactor = 2.0;  // Halves the limit of a sparse map, doubles a busy one's.

// The gap limit starts at a share of a short run, grows with the room that gaps leave beside
// strokes and with strokes thinner than a share of a short run, and stays within another share.
constexpr double kBaseLimitsPerShortRun = 4.0;
constexpr double kWideGapWeight = 2.0;
constexpr double kThinStrokeWeight = 0.5;
constexpr double kThinStrokesPerShortRun = 2.0;
constexpr int kLongestLimitsPerShortRun = 2;

double MeanShortLength(const RunTally& tally) { return Share(tally.shortLength, tally.shortRuns); }

// In runs squared for each pixel.
double Density(const RunTally& tally) {
  const std::int64_t pixels = tally.length / 2;  // Each lies in a row and in a column.
  return Share(tally.runs * tally.runs, 4 * pixels);
}

}  // namespace

WorkMapEdits BuildWorkMap(VardenmorContext& context) {
  ComputeBackgroundThreshold(context);
  std::uint8_t& threshold = context.m_thresholds[0];
  threshold = static_cast<std::uint8_t>(MoveThresholdToValley(*context.m_histogram, threshold));
  BuildLabelMap(context);

  WorkMapEdits edits{.borderBands = context.m_workMap};
  RemoveBorderBands(context.m_workMap, context.m_dpi);
  ClearWhereMaskHolds(edits.borderBands, context.m_workMap, kLabelForeground);

  edits.gapLimit = MeasureRunStatistics(context.m_workMap, context.m_resolution);
  if (edits.gapLimit > 0) CloseShortGaps(context.m_workMap, edits.gapLimit, edits.gapLimit);
  return edits;
}

int MoveThresholdToValley(const LevelCounts& histogram, int threshold) {
  LevelCounts upTo;
  std::partial_sum(histogram.begin(), histogram.end(), upTo.begin());
  const int total = upTo.back();
  const int dark = threshold > 0 ? upTo[threshold - 1] : 0;
  if (total == 0 || Share(dark, total) >= kLeastDarkShare) return threshold;

  const auto levelReaching = [&](double share, int from) {
    const int count = RoundHalfAway(total * share);
    return static_cast<int>(std::lower_bound(upTo.begin() + from, upTo.end(), count) -
                            upTo.begin());
  };
  const int first = levelReaching(kLeastDarkShare, 0);
  const int end = std::min(levelReaching(kMostDarkShare, first + 1) + 1, kLevelCount);
  return static_cast<int>(std::min_element(histogram.begin() + first, histogram.begin() + end) -
                          histogram.begin());
}

int MeasureRunStatistics(const LabelMap& map, Resolution dpi) {
  const int shortRun =
      std::max(RoundHalfAway(kShortRunInchesPerAxis * dpi.x + kShortRunInchesPerAxis * dpi.y), 1);
  const RunTallies tallies = TallyRuns(map, shortRun);

  const double stroke = MeanShortLength(tallies.ink);
  const double gap = MeanShortLength(tallies.gaps);
  double limit = shortRun / kBaseLimitsPerShortRun;
  limit += kWideGapWeight * std::max(gap - stroke, 0.0);
  limit += kThinStrokeWeight * std::max(shortRun / kThinStrokesPerShortRun - stroke, 0.0);

  const double density = Density(tallies.ink);
  if (density < kSparseRunDensity) limit /= kDensityFactor;
  if (density > kBusyRunDensity) limit *= kDensityFactor;
  return std::min(RoundHalfAway(limit), shortRun / kLongestLimitsPerShortRun);
}

void ClearWhereMaskHolds(LabelMap& map, const LabelMap& mask, Label value) {
  const std::span<Label> pixels = map.Bytes();
  const std::span<const Label> masked = mask.Bytes();
  const __m128i values = _mm_set1_epi8(static_cast<char>(value));
  const __m128i background = _mm_set1_epi8(static_cast<char>(kLabelBackground));
  std::size_t block = 0;
  for (; block + kMaskBytes <= pixels.size(); block += kMaskBytes) {
    auto* const at = reinterpret_cast<__m128i*>(&pixels[block]);
    const __m128i holds =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&masked[block])), values);
    _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(holds, background),
                                      _mm_andnot_si128(holds, _mm_loadu_si128(at))));
  }
  for (std::size_t i = block; i < pixels.size(); ++i) {
    if (masked[i] == value) pixels[i] = kLabelBackground;
  }
}

}  // namespace vesparol::imagelib
