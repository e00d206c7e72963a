// A text region's outline can swallow smaller regions: the dots and accents of its letters, a
// word that was traced apart, a line lying on the block. They belong to the text when they lie
// along its lines, mostly within its extent there, and carry text of about its size.
//
// The search shapes are two approximations of what the text covers, each over the full image
// height: the outline with every vertex that lies inside the rest dropped, and the rectangle at
// the region's skew. Only their pixels on the seed's own rows, left of the nearer right side,
// count: the shapes are measured against the seed's box. A shape that crosses no row swallows
// nothing, and the next one is tried.

#include "zoning/final/text/overlap_search.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

// Of a candidate's extent along the lines, at least this share must lie within the seed's.
constexpr double kMinAlongLineShare = 0.666667;
// Text sizes closer than this, in hundredths of an inch, count as equal.
constexpr int kLeastSizeStep = 4;
// Larger text may exceed the smaller size by at most this share of it.
constexpr double kMaxSizeStep = 0.444444;

bool SameLineDirection(const RegionRecord& a, const RegionRecord& b) {
  return a.m_orientation % kHalfTurnDegrees == b.m_orientation % kHalfTurnDegrees;
}

// A region whose lines run the other way is not measured, and passes.
double AlongLineShare(const RegionRecord& candidate, const RegionRecord& seed) {
  if (!SameLineDirection(candidate, seed)) return 1.0;
  const bool vertical = !LinesAlongRows(seed.m_orientation);
  const Range seedExtent = vertical ? seed.m_box.Rows() : seed.m_box.Columns();
  const Range extent = vertical ? candidate.m_box.Rows() : candidate.m_box.Columns();
  const int overlap =
      std::min(seedExtent.end, extent.end) - std::max(seedExtent.start, extent.start);
  return extent.Length() > 0 ? static_cast<double>(overlap) / extent.Length() : 0.0;
}

// How much larger the larger size is, as a share of the smaller; 0 when either was not measured.
double SizeStep(int sizeA, int sizeB) {
  if (sizeA <= 0 || sizeB <= 0) return 0;
  const int larger = std::max(sizeA, sizeB);
  const int smaller = std::min(sizeA, sizeB);
  if (larger - smaller < kLeastSizeStep) return 0;
  return static_cast<double>(larger - smaller) / smaller;
}

bool IsSwallowed(const RegionRecord& candidate, const RegionRecord& seed,
                 const RunShape& searchShape) {
  if (candidate.m_excluded || candidate.m_type == RegionClass::BACKGROUND ||
      candidate.m_area > seed.m_area || !BoxesOverlap(candidate.m_box, seed.m_box)) {
    return false;
  }
  if (MeasureRunShapeOverlap(candidate, BoxedRuns(searchShape, seed.m_box)) < 1) return false;
  if (candidate.m_type == RegionClass::TEXT && seed.m_type == RegionClass::TEXT &&
      !SameLineDirection(candidate, seed)) {
    return false;
  }
  return AlongLineShare(candidate, seed) >= kMinAlongLineShare &&
         SizeStep(candidate.m_textSize, seed.m_textSize) <= kMaxSizeStep;
}

// Only regions whose boxes overlap the seed's can be swallowed, so the others are not visited.
std::vector<int> SwallowedRegions(const ZoningState& state, int seed, const OutlinePolygon& shape,
                                  RegionBoxIndex& boxes) {
  const RegionRecord& seedRegion = state.m_regions[seed];
  if ((state.m_flagSet & TEXT_FLAG) == 0 || seedRegion.m_type != RegionClass::TEXT) return {};
  const RunShape searchShape = ScanConvertPolygon(shape, state.Height());
  if (searchShape.IsEmpty()) return {};
  std::vector<int> swallowed;
  for (const int j : boxes.Overlapping(state.m_regions, seedRegion.m_box)) {
    if (j != seed && IsSwallowed(state.m_regions[j], seedRegion, searchShape))
      swallowed.push_back(j);
  }
  return swallowed;
}

// Marks them when there are some and all share the seed's type.
bool MarkUniformGroup(const ZoningState& state, int seed, const std::vector<int>& found,
                      std::vector<bool>& group) {
  const RegionClass type = state.m_regions[seed].m_type;
  if (found.empty() ||
      !std::ranges::all_of(found, [&](int j) { return state.m_regions[j].m_type == type; })) {
    return false;
  }
  for (const int j : found) group[j] = true;
  return true;
}

std::optional<OutlinePolygon> ReducedOutline(const RegionRecord& region) {
  const int kept = CountReducedPolygon(region.m_outline);
  if (kept < kRectangleVertexCount) return std::nullopt;
  std::optional<OutlinePolygon> reduced = ReducePolygon(region.m_outline);
  if (!reduced || std::ssize(*reduced) != kept) return std::nullopt;
  return reduced;
}

bool SearchShape(const ZoningState& state, int seed, const std::optional<OutlinePolygon>& shape,
                 std::vector<bool>& group, RegionBoxIndex& boxes) {
  return shape &&
         MarkUniformGroup(state, seed, SwallowedRegions(state, seed, *shape, boxes), group);
}

}  // namespace

bool FindOverlapGroup(const ZoningState& state, int seed, std::vector<bool>& group,
                      RegionBoxIndex& boxes) {
  if (SearchShape(state, seed, ReducedOutline(state.m_regions[seed]), group, boxes)) return true;
  std::optional<OutlinePolygon> rectangle = GetSkewedRectangle(state, seed);
  if (rectangle && std::ssize(*rectangle) != kRectangleVertexCount) rectangle.reset();
  return SearchShape(state, seed, rectangle, group, boxes);
}

bool FindOverlapGroup(const ZoningState& state, int seed, std::vector<bool>& group) {
  RegionBoxIndex boxes;
  return FindOverlapGroup(state, seed, group, boxes);
}

}  // namespace vesparol::zoning
