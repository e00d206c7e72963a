// A photo's rectangle often reaches past the photo into plain paper. Whether that margin belongs
// to the picture is judged by its pixels: the part of the rectangle that no region covers is
// compared with the part of the photo's parent that no region covers. Each of mean, median and
// mode is set against the pooled deviation of the two areas, as a z value, graded at the usual
// one-sided levels of 1 %, 0.5 % and 0.1 %, and the grades are summed over the gray and colour
// planes. The areas differ when two of the three measures score on their own and all together
// score enough; a margin that looks like the paper is then not the photo's.

#include "zoning/final/layout/area_statistics.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::zoning {
namespace {

// Gray, then red, green and blue; a gray image fills only the first.
constexpr int kPlaneCount = 4;

constexpr double kLeastPooledDeviation = 0.000001;
// One-sided normal quantiles of 1 %, 0.5 % and 0.1 %, graded 1, 2 and 3.
constexpr double kGradeOneZ = 2.33;
constexpr double kGradeTwoZ = 2.58;
constexpr double kGradeThreeZ = 3.09;
// A measure whose grades over the planes sum to this scores on its own.
constexpr int kLeastMeasureGrade = 3;
constexpr int kLeastScoringMeasures = 2;
constexpr int kLeastTotalGrade = 7;

struct AreaHistograms {
  std::array<LevelCounts, kPlaneCount> planes{};
  std::int64_t pixelCount = 0;
};

bool PlanesMatchImage(const ZoningState& state) {
  if (!state.IsColour()) return true;
  for (const ByteMap& plane : state.m_planes) {
    if (plane.Extent() != state.ImageSize()) return false;
  }
  return true;
}

// The histograms of the mask's foreground pixels. Nothing is counted for a mask that leaves the
// image or has no pixel.
AreaHistograms MaskedAreaHistograms(const ZoningState& state, const Window& mask) {
  AreaHistograms histograms;
  if (!state.IsGrayOrColour() || !PlanesMatchImage(state) || mask.IsEmpty() ||
      !mask.IsInsideImage()) {
    return histograms;
  }
  const Point origin = mask.Origin();
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      if (mask.At(x, y) != kLabelForeground) continue;
      const int column = origin.x + x;
      const int row = origin.y + y;
      ++histograms.planes[0][state.m_gray.At(column, row)];
      if (!state.IsColour()) continue;
      for (int c = 0; c < 3; ++c) ++histograms.planes[c + 1][state.m_planes[c].At(column, row)];
    }
  }
  for (const int count : histograms.planes[0]) histograms.pixelCount += count;
  return histograms;
}

void ClearFromMask(Window& mask, const RunShape& runs) {
  RenderRunShapeWindow(mask, runs, {kLabelBackground, kLabelBackground});
}

// The rectangle's pixels in the box that no region covers. The region at the head of the list
// stands for the page under everything and covers nothing here; nor do background regions.
AreaHistograms UncoveredRectangle(const ZoningState& state, const Box& box,
                                  const RunShape& rectangle) {
  Window mask(box, state.ImageSize());
  PaintRunShapeWindow(mask, rectangle, kLabelForeground);
  const BoxedRuns area{rectangle, box};
  for (int j = 1; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (region.m_type == RegionClass::BACKGROUND) continue;
    if (CountSharedPixels(region, area) > 0) ClearFromMask(mask, region.m_runs);
  }
  return MaskedAreaHistograms(state, mask);
}

// The parent's pixels that no other region covers, whatever its type.
AreaHistograms VisibleParent(const ZoningState& state, int parent) {
  const RegionRecord& ground = state.m_regions[parent];
  Window mask(ground.m_box, state.ImageSize());
  PaintRunShapeWindow(mask, ground.m_runs, kLabelForeground);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j == parent) continue;
    const RegionRecord& region = state.m_regions[j];
    if (CountSharedPixels(region, ground) > 0) ClearFromMask(mask, region.m_runs);
  }
  return MaskedAreaHistograms(state, mask);
}

using PlaneSummaries = std::array<HistogramSummary, kPlaneCount>;

PlaneSummaries Summarise(const ZoningState& state, const AreaHistograms& area) {
  PlaneSummaries summaries{};
  const int planes = state.IsColour() ? kPlaneCount : 1;
  for (int p = 0; p < planes; ++p)
    summaries[p] = HistogramStatistics(area.planes[p], area.pixelCount);
  return summaries;
}

int Grade(double zScore) {
  if (zScore >= kGradeThreeZ) return 3;
  if (zScore >= kGradeTwoZ) return 2;
  if (zScore >= kGradeOneZ) return 1;
  return 0;
}

struct MeasureGrades {
  int mean = 0;
  int median = 0;
  int mode = 0;
};

void AddPlaneGrades(const HistogramSummary& a, const HistogramSummary& b, MeasureGrades& grades) {
  const double pooled = std::sqrt((static_cast<double>(a.deviation) * a.deviation +
                                   static_cast<double>(b.deviation) * b.deviation) /
                                  2);
  if (!(pooled > kLeastPooledDeviation)) return;  // Every z is 0, and so is every grade.
  grades.mean += Grade(std::abs(a.mean - b.mean) / pooled);
  grades.median += Grade(std::abs(a.median - b.median) / pooled);
  grades.mode += Grade(std::abs(a.mode - b.mode) / pooled);
}

bool GradesSayDifferent(const MeasureGrades& grades) {
  const int scoring = (grades.mean >= kLeastMeasureGrade ? 1 : 0) +
                      (grades.median >= kLeastMeasureGrade ? 1 : 0) +
                      (grades.mode >= kLeastMeasureGrade ? 1 : 0);
  const int total = grades.mean + grades.median + grades.mode;
  return scoring >= kLeastScoringMeasures && total >= kLeastTotalGrade;
}

bool CanCompare(const ZoningState& state, int i, const Box& box, const RunShape& rectangle) {
  return !rectangle.IsEmpty() && state.IsGrayOrColour() && !box.IsEmpty() &&
         BoxInsideBox(box, state.ImageSize().Bounds()) && IsRegionIndex(state, i) &&
         IsRegionIndex(state, state.m_regions[i].m_parent);
}

}  // namespace

bool CompareAreaStatistics(const ZoningState& state, int i, const Box& box,
                           const RunShape& rectangle) {
  if (!CanCompare(state, i, box, rectangle)) return false;
  const AreaHistograms margin = UncoveredRectangle(state, box, rectangle);
  const AreaHistograms ground = VisibleParent(state, state.m_regions[i].m_parent);
  // An area without a pixel has no statistics to compare, and would read as black.
  if (margin.pixelCount == 0 || ground.pixelCount == 0) return false;

  const PlaneSummaries marginSummaries = Summarise(state, margin);
  const PlaneSummaries groundSummaries = Summarise(state, ground);
  MeasureGrades grades;
  for (int p = 0; p < kPlaneCount; ++p)
    AddPlaneGrades(marginSummaries[p], groundSummaries[p], grades);
  return GradesSayDifferent(grades);
}

}  // namespace vesparol::zoning
