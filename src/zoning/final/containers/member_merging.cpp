// Two ways a region swallows the regions inside it. A container whose members reach out of it takes
// in those members one at a time: each union is painted into a window over the grown box, traced
// again, and filled from the new outline, so that the next member is measured against the filled
// shape. A background-level region whose largest member dominates it takes in all its members at
// once and becomes their container; it keeps the united runs and only traces a new outline.
//
// Only one outline is traced, so a union that falls into pieces would lose the pixels of every
// piece but the first while the caller still removes all the members. Such a merge is refused as a
// whole. Every shape is built aside and moved in only when the merge holds.

#include "zoning/final/containers/member_merging.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <utility>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

// Below this, in square inches, a background-level region is promoted whatever its borders.
constexpr double kSmallRegionSquareInches = 0.5;
// A children's total at or below this, in square inches, counts as none.
constexpr double kLeastChildSquareInches = 0.000001;

// One way to dominate: the largest member's share of the region and of the direct children.
struct DominanceRule {
  double minRegionShare;
  double minChildShare;
};

// By the number of image sides the region reaches: the more it looks like the page, the more its
// largest member must fill it. Rows hold up to four rules, and any one of them suffices.
constexpr int kMaxRulesPerRow = 4;
struct DominanceRow {
  int count;
  std::array<DominanceRule, kMaxRulesPerRow> rules;
};
constexpr std::array<DominanceRow, 5> kDominanceByBorderCount{{
    {4, {{{0.5, 0.95}, {0.4, 0.975}, {0.3, 0.99}, {0.2, 0.995}}}},
    {3, {{{0.55, 0.975}, {0.5, 0.99}, {0.4, 0.995}}}},
    {2, {{{0.6, 0.99}, {0.55, 0.995}}}},
    {1, {{{0.9, 0.995}}}},
    {1, {{{0.9, 0.995}}}},
}};

// The marked regions other than c.
bool IsMember(const RegionMarks& marks, int c, int j) {
  return j != c && j < std::ssize(marks) && marks[j];
}

// It shares pixels with the container but not all of its own.
bool Protrudes(const ShapeRecord& member, const ShapeRecord& container) {
  const std::int64_t common = MeasureRunShapeOverlap(member, container);
  return common >= 1 && common < member.m_area;
}

int FirstProtrudingMember(const ZoningState& state, int c, const RegionMarks& marks) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsMember(marks, c, j) && Protrudes(state.m_regions[j], state.m_regions[c])) return j;
  }
  return kNone;
}

// The outline, in image coordinates, of what the window holds when that is exactly one piece.
std::optional<OutlinePolygon> TraceSinglePiece(const Window& window) {
  if (HasSeveralRegionsInRect(window, window.Bounds()) != 1) return std::nullopt;
  std::optional<OutlinePolygon> outline = TraceOutline(window);
  if (!outline) return std::nullopt;
  return Translated(std::move(*outline), window.Origin());
}

std::optional<OutlinePolygon> TraceRunsOver(const RunShape& runs, const Box& box, Size image) {
  Window window(box, image);
  PaintRunShapeWindow(window, runs, kLabelForeground);
  return TraceSinglePiece(window);
}

// Unites the member with the shape and fills the traced union; false when the union does not
// stay in one piece. The area is the filled outline's, as the histograms count it again.
bool TakeInProtrudingMember(ShapeRecord& shape, const ShapeRecord& member, Size image) {
  if (!UniteRecordRunShapes(shape, member, image)) return false;
  shape.m_box = Union(shape.m_box, member.m_box);
  if (shape.m_box.IsEmpty()) return true;
  std::optional<OutlinePolygon> outline = TraceRunsOver(shape.m_runs, shape.m_box, image);
  if (!outline) return false;
  RunShape filled = ScanConvertPolygon(*outline, image.height);
  if (filled.IsEmpty()) return false;
  shape.m_outline = std::move(*outline);
  shape.m_runs = std::move(filled);
  shape.m_area = RunShapeArea(shape.m_runs, image);
  return true;
}

// The new shape with its histograms counted again, which also recounts the area.
ZoningStatus TakeShape(ZoningState& state, int c, ShapeRecord shape) {
  RegionRecord& region = state.m_regions[c];
  region.ReplaceShape(std::move(shape));
  state.m_status = region.BuildRunsAndHistograms(state.Planes());
  return state.m_status;
}

void SetBorderFlags(RegionRecord& region, Size image) {
  const Box& box = region.m_box;
  region.m_borderTouch = {box.x0 == 0, box.x1 == image.width, box.y0 == 0, box.y1 == image.height};
  region.m_borderTouchCount = 0;
  for (const bool touches : region.m_borderTouch) region.m_borderTouchCount += touches ? 1 : 0;
}

struct MemberMeasures {
  int largest = kNone;
  double regionSquareInches = 0;
  double regionShare = 0;  // The largest member's area over the region's.
  double childShare = 0;   // Its square inches over those of the direct children.
};

MemberMeasures MeasureMembers(const ZoningState& state, int c, const RegionMarks& marks) {
  const double squareInch = static_cast<double>(state.Unit()) * state.Unit();
  const RegionRecord& region = state.m_regions[c];
  MemberMeasures measures;
  measures.regionSquareInches = region.m_area / squareInch;
  double childSquareInches = 0;
  std::int64_t largestArea = 0;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsMember(marks, c, j)) continue;
    const RegionRecord& member = state.m_regions[j];
    if (member.m_parent == c) childSquareInches += member.m_area / squareInch;
    if (member.m_area > largestArea) {
      largestArea = member.m_area;
      measures.largest = j;
    }
  }
  if (measures.largest == kNone) return measures;
  const double largestSquareInches = largestArea / squareInch;
  if (region.m_area > 0) measures.regionShare = static_cast<double>(largestArea) / region.m_area;
  if (childSquareInches > kLeastChildSquareInches)
    measures.childShare = largestSquareInches / childSquareInches;
  return measures;
}

bool DominatesByBorders(const MemberMeasures& measures, int borderCount) {
  const DominanceRow& row = kDominanceByBorderCount[std::clamp(borderCount, 0, 4)];
  for (const DominanceRule& rule : std::span(row.rules).first(row.count)) {
    if (measures.regionShare >= rule.minRegionShare && measures.childShare >= rule.minChildShare)
      return true;
  }
  return false;
}

// A large picture or drawing that fills the background is what the background frames.
bool ShouldPromote(const ZoningState& state, int c, const MemberMeasures& measures) {
  if (measures.largest == kNone) return false;
  const RegionRecord& largest = state.m_regions[measures.largest];
  if (largest.m_fromText || largest.m_partCount > 1) return false;
  return measures.regionSquareInches < kSmallRegionSquareInches ||
         DominatesByBorders(measures, state.m_regions[c].m_borderTouchCount);
}

// All members united with the region, and the outline traced on the rows of the grown box; the
// runs stay the union. Nothing when the union falls into pieces.
std::optional<ShapeRecord> PromotedShape(const ZoningState& state, int c,
                                         const RegionMarks& marks) {
  const Size image = state.ImageSize();
  ShapeRecord shape = state.m_regions[c];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsMember(marks, c, j)) continue;
    const RegionRecord& member = state.m_regions[j];
    if (UniteRecordRunShapes(shape, member, image)) shape.m_box = Union(shape.m_box, member.m_box);
  }
  const Box rows = image.Bounds();
  std::optional<OutlinePolygon> outline =
      TraceRunsOver(shape.m_runs, {rows.x0, rows.x1, shape.m_box.y0, shape.m_box.y1}, image);
  if (!outline) return std::nullopt;
  shape.m_outline = std::move(*outline);
  shape.ComputeBounds();
  shape.m_area = RunShapeAreaInRows(shape.m_runs, image, shape.m_box.Rows());
  return shape;
}

}  // namespace

MergeOutcome MergeProtrudingMembers(ZoningState& state, int c, const RegionMarks& marks) {
  if (!IsRegionIndex(state, c) || FirstProtrudingMember(state, c, marks) == kNone) return {};
  const Size image = state.ImageSize();
  ShapeRecord shape = state.m_regions[c];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (!IsMember(marks, c, j)) continue;
    const RegionRecord& member = state.m_regions[j];
    if (Protrudes(member, shape) && !TakeInProtrudingMember(shape, member, image)) return {};
  }
  if (TakeShape(state, c, std::move(shape)) == ZS_FAILED) return {ZS_FAILED};
  state.m_regions[c].m_isContainer = false;
  return {ZS_OK, true};
}

MergeOutcome PromoteBackgroundRegion(ZoningState& state, int c, const RegionMarks& marks) {
  if (!IsRegionIndex(state, c)) return {};
  SetBorderFlags(state.m_regions[c], state.ImageSize());
  if (state.Unit() < 1 || !ShouldPromote(state, c, MeasureMembers(state, c, marks))) return {};
  std::optional<ShapeRecord> shape = PromotedShape(state, c, marks);
  if (!shape) return {};
  if (TakeShape(state, c, std::move(*shape)) == ZS_FAILED) return {ZS_FAILED};
  RegionRecord& region = state.m_regions[c];
  region.m_isBackgroundLevel = false;
  region.m_isContainer = true;
  return {ZS_OK, true};
}

}  // namespace vesparol::zoning
