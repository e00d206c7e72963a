/*
 * Sets the bar for a grid's rectangles from the spread of their edge support, taken relative to
 * the best lines of the same grid. A print-size match that the caller has seen shifts that bar,
 * and for line pairs replaces it.
 */
#include "imagelib/finders/photo/edges/score_factor.h"

#include <algorithm>
#include <vector>

#include "imagelib/finders/photo/core/print_sizes.h"
#include "imagelib/finders/photo/edges/bin_moments.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// Edges alone score up to 2: 1 for unbroken sides, and 1 for having the best lines.
constexpr double kLowestFactor = 1.5;
constexpr double kHighestFactor = 1.8;
constexpr double kBaseFactor = 0.9;
constexpr double kPrintSizeRaise = (kHighestFactor - kLowestFactor) * 0.5;

// The edge pixels on the lines of a rectangle one deviation below the mean, as a share of the best.
double MeasureOrdinarySupport(const LineGrid& grid) {
  const int best = MeasureBestLineSupport(grid);
  // No rectangle's lines hold more than the best lines together, so best is the highest index
  // needed.
  std::vector<int> rectangleCounts(best + 1);
  const std::vector<LineBand> columnPairs = EnumerateLinePairs(grid.columns);
  for (const LineBand& rows : EnumerateLinePairs(grid.rows)) {
    for (const LineBand& columns : columnPairs) {
      ++rectangleCounts[rows.EdgePixelSum() + columns.EdgePixelSum()];
    }
  }
  // A grid without rectangles leaves the histogram without counts, and its support is then taken
  // as zero.
  const BinMoments support = MeasureBinMoments(rectangleCounts).value_or(BinMoments{});
  return Share(std::max(RoundHalfAway(support.mean - support.deviation), 0), best);
}

}  // namespace

bool HasPrintSizeRectangle(const LineGrid& grid, Resolution dpi) {
  const std::vector<LineBand> columnPairs = EnumerateLinePairs(grid.columns);
  for (const LineBand& rows : EnumerateLinePairs(grid.rows)) {
    for (const LineBand& columns : columnPairs) {
      const Size size{columns.positions.Length(), rows.positions.Length()};
      if (MatchPrintSizeStrict(size, dpi)) return true;
    }
  }
  return false;
}

double ComputeRectangleScoreFactor(const LineGrid& grid, RectangleKind kind, bool printSizeSeen) {
  if (printSizeSeen && kind == RectangleKind::kLinePairs) return kHighestFactor;
  const double factor = MeasureOrdinarySupport(grid) + kBaseFactor;
  // An ordinary support of 0.8 gives 1.7, or 1.85 with a print size: the raise of 0.15 may pass
  // the highest factor, while without it the result stays from 1.5 to 1.8.
  return printSizeSeen ? std::max(factor + kPrintSizeRaise, kLowestFactor)
                       : std::clamp(factor, kLowestFactor, kHighestFactor);
}

}  // namespace vesparol::imagelib
