// Both estimators choose points that lie along straight lines, let their pairs vote and read the
// winner. For a page these are the centres of its words; for an item, the pixels of its sides.

#include "imagelib/finders/photo/core/skew_estimators.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "imagelib/finders/common/reshaping.h"
#include "regiontoolkit/assembly.h"
#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_measures.h"

namespace vesparol::imagelib {
namespace {

constexpr int kPlateauMaxSpanBins = 4;                    // Equal peaks further apart are rivals.
constexpr double kMinSkewRadians = 0.010472975511966666;  // Just over 0.6 degree.

// Far more than a page has words. The specks of a halftone or of noise make billions of pairs.
// The first are taken, since every nth speck of a screen would form lines that are not there.
constexpr int kMaxCentroids = 20000;

constexpr int kMinSamples = 20;
constexpr int kUsualSamples = 1000;
constexpr int kMaxSamples = 2000;
constexpr double kWidestStrideInPairDistances = 2.5;

constexpr double kLeastDeterminant = 1e-6;

double WinningAngle(const AngleHistogram& votes, int firstPeak) {
  int lastPeak = kAngleBinCount - 1;
  while (votes[lastPeak] != votes[firstPeak]) --lastPeak;
  if (lastPeak - firstPeak > kPlateauMaxSpanBins) return 0;
  return ((lastPeak + firstPeak) / 2.0 - kZeroAngleBin) * kAngleBinRadians;
}

// From the first pixel that is not background to the last; empty without one.
Range OccupiedSpan(MapLine line) {
  const int start = line.Skip(kLabelBackground);
  if (start == line.Length()) return {};
  return {start, line.Length() - line.Reversed().Skip(kLabelBackground)};
}

// More than usual are taken where they would lie too far apart.
int CountSamples(int pixelCount, int leastDistance) {
  if (pixelCount <= kUsualSamples) return pixelCount;
  const int stride = pixelCount / kUsualSamples;
  const int widestStride = RoundHalfAway(leastDistance * kWidestStrideInPairDistances);
  if (widestStride < 1 || stride <= widestStride) return kUsualSamples;
  return std::min(kUsualSamples * (stride / widestStride), kMaxSamples);
}

double MeasureOwnSkew(const ShapeRecord& item, const VardenmorContext& context) {
  const Size image = context.ImageSize();
  Window window =
      PaintedWindow(Intersection(item.m_box, image.Bounds()), image, std::array{&item.m_runs});
  FillRowInteriors(window);
  return EstimateSkewFromRuns(window, context.m_resolution).radians;
}

// How far the corners of the turned rectangle lie from those of the box, along its sides. At 45
// degrees the box does not settle that, and they stay where they are.
Point CornerShift(const Box& box, double skewRadians) {
  const double slope = std::abs(std::tan(skewRadians));
  const double determinant = 1 - slope * slope;
  if (determinant < kLeastDeterminant || std::abs(skewRadians) < kSkewToleranceRadians) return {};
  const double topSideColumns = (box.Width() - box.Height() * slope) / determinant;
  const Point shift{RoundHalfAway(box.Width() - topSideColumns),
                    RoundHalfAway(topSideColumns * slope)};
  return ClampToCorners(shift, {box.Width(), box.Height()});
}

}  // namespace

SkewEstimate ReadSkew(AngleHistogram votes) {
  SuppressZeroAngleSpike(votes);
  const int peak = HighestAngleBin(votes);
  const double radians = WinningAngle(votes, peak);
  return {.radians = std::abs(radians) < kMinSkewRadians ? 0.0 : radians,
          .confidence = MeasurePeakSignificance(votes, peak)};
}

SkewEstimate EstimateSkewFromCentroidPairs(std::span<const VardenmorComponent> components) {
  std::vector<RealPoint> centroids;
  for (const VardenmorComponent& component : components) {
    if (component.m_nonText) continue;
    centroids.push_back(RunShapeCentroid(component.m_runs, component.m_box.Rows()));
    if (std::ssize(centroids) == kMaxCentroids) break;
  }
  return ReadSkew(VotePairAngles(centroids));
}

void FillRowInteriors(LabelMap& map) {
  ForEachLine(map, Axis::kRows, map.Bounds(), [](MapLine row) {
    const Range span = OccupiedSpan(row);
    row.Fill({span.start + 1, span.end - 1}, kLabelCurrent);
  });
  ForEachLine(map, Axis::kColumns, map.Bounds(), [](MapLine column) {
    const Range span = OccupiedSpan(column);
    if (!span.IsEmpty()) column[span.start] = column[span.end - 1] = kLabelForeground;
  });
  ReplaceValue(map, kLabelCurrent, kLabelBackground);
}

SkewEstimate EstimateSkewFromRuns(const LabelMap& outline, Resolution dpi) {
  const int pixelCount = static_cast<int>(CountForeground(outline));
  const int leastDistance = LeastPairDistance(dpi);
  const int count = CountSamples(pixelCount, leastDistance);
  if (count < kMinSamples) return {};
  return ReadSkew(VoteForegroundAngles(outline, count, pixelCount / count, leastDistance));
}

VardenmorStatus SquareComponentsToOwnSkew(VardenmorContext& context) {
  for (VardenmorComponent& component : context.m_components) {
    component.m_Skew = MeasureOwnSkew(component, context);
    context.m_Skew = component.m_Skew;
    const VardenmorStatus status =
        SquareRegionToSkew(component, component.m_Skew, context.ImageSize());
    if (status != VS_OK) return status;
  }
  return VS_OK;
}

std::optional<ShapeRecord> BuildSkewedBoxPolygon(const Box& box, double skewRadians, Size image) {
  const auto [left, right, top, bottom] = box;
  const auto [dx, dy] = CornerShift(box, skewRadians);
  if (skewRadians >= 0) {
    return ShapeFromOutline(Quadrilateral({left + dx, top}, {left, bottom - dy},
                                          {right - dx, bottom}, {right, top + dy}),
                            image);
  }
  return ShapeFromOutline(
      Quadrilateral({left, top + dy}, {left + dx, bottom}, {right, bottom - dy}, {right - dx, top}),
      image);
}

}  // namespace vesparol::imagelib
