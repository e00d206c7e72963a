// The edge-line search scores a rectangle by the edge pixels on its four lines, wherever on those
// lines they are. Only here is it asked whether they lie on the rectangle's own sides.

#include "imagelib/finders/photo/selection/edge_support.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/scan_conversion.h"

namespace vesparol::imagelib {
namespace {

constexpr int kEdgeReachPixels = 1;

constexpr double kLeastSupport = 0.000001;      // Anything less is none.
constexpr double kLeastBestSupport = 0.666667;  // On a faint scan, all are scaled up to this.
constexpr double kFullSupport = 0.9;            // It makes a candidate a hundred times as likely.

struct EndCounts {
  std::int64_t tested = 0;
  std::int64_t supported = 0;
};

// The "rows" of `runs` are lines of the given length; isEdge(line, position) reads the map.
template <typename IsEdge>
EndCounts TestRunEnds(const RunShape& runs, int lineLength, IsEdge isEdge) {
  EndCounts ends;
  const auto test = [&](int line, int end) {
    const int last = std::min(end + kEdgeReachPixels, lineLength - 1);
    int position = std::max(end - kEdgeReachPixels, 0);
    while (position <= last && !isEdge(line, position)) ++position;
    ++ends.tested;
    if (position <= last) ++ends.supported;
  };
  for (int line = runs.Rows().start; line < runs.Rows().end; ++line) {
    for (const Range run : runs.Row(line)) {
      if (run.start > 0) test(line, run.start);
      if (run.end < lineLength) test(line, run.end - 1);
    }
  }
  return ends;
}

// Without a best support to compare with, the share alone decides.
double ConfidenceFactor(double support, double bestSupport) {
  const double unsupported = 1.0 - std::min(support, kFullSupport);
  const double factor = 1.0 / (unsupported * unsupported);
  if (bestSupport <= kLeastSupport) return factor;
  return factor * std::sqrt(std::sqrt(support / bestSupport));
}

}  // namespace

std::optional<double> MeasureEdgeSupport(const ShapeRecord& shape, const LabelMap& edges) {
  const RunShape columnRuns = ScanConvertColumns(shape.m_outline, edges.Width());
  if (columnRuns.IsEmpty()) return std::nullopt;
  const EndCounts rows = TestRunEnds(shape.m_runs, edges.Width(), [&](int y, int x) {
    return edges.At(x, y) == kLabelForeground;
  });
  const EndCounts columns = TestRunEnds(
      columnRuns, edges.Height(), [&](int x, int y) { return edges.At(x, y) == kLabelForeground; });
  return Share(rows.supported + columns.supported, rows.tested + columns.tested);
}

VardenmorStatus WeighByEdgeSupport(std::span<VardenmorRegion> regions, const LabelMap& edges) {
  std::vector<double> supports;
  double best = 0;
  for (const VardenmorRegion& region : regions) {
    const std::optional<double> support = MeasureEdgeSupport(region, edges);
    if (!support) return VS_FAILED;
    supports.push_back(*support);
    best = std::max(best, *support);
  }
  if (best > kLeastSupport && best < kLeastBestSupport) {
    for (double& support : supports) support = support * kLeastBestSupport / best;
    best = kLeastBestSupport;
  }
  for (std::size_t i = 0; i < regions.size(); ++i) {
    regions[i].m_confidence *= ConfidenceFactor(supports[i], best);
  }
  return VS_OK;
}

}  // namespace vesparol::imagelib
