// A table often leaves out a line of its own: a caption or a last row of text on one line, or a
// rule drawn along its edge. Such a neighbour has the table's parent and orientation and touches
// it. The table takes the first one in list order, is traced again around both, and counts the
// line's parts and text size in; then it is squared to the rectangle that bounds it in its own
// skew frame, unless that rectangle would cover pixels of a kept region that is not its child.
// The neighbour leaves the list, and a table takes at most one in a pass.
//
// Everything is built aside and put in only once it is whole. A union that cannot be traced as one
// shape, or a rectangle that covers no row, leaves both regions as they were, and the next
// neighbour is tried.

#include "zoning/final/layout/table_absorption.h"
#include "zoning/final/common/text_size_mean.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"
#include "zoning/final/common/united_shape.h"

namespace vesparol::zoning {
namespace {

// A rule is a drawing no thicker than this, and at least a pixel.
constexpr double kRuleThicknessInches = 0.05;
// A caption or a stray row is text of one line; a rule has no parts.
constexpr int kLinePartCount = 1;
constexpr int kRulePartCount = 0;

Box ClampedToImage(const Box& box, Size image) {
  return {std::max(box.x0, 0), std::min(box.x1, image.width), std::max(box.y0, 0),
          std::min(box.y1, image.height)};
}

int RuleTolerance(const ZoningState& state) {
  return std::max(1, RoundHalfAway(kRuleThicknessInches * state.Unit()));
}

// Along the line, its pixels spread to a thickness; the label map's dilation is taken off again.
std::int64_t StrokeThickness(const RegionRecord& region, int dilationSteps) {
  const int length =
      LinesAlongRows(region.m_orientation) ? region.m_box.Width() : region.m_box.Height();
  const std::int64_t thickness =
      length > 0 ? RoundHalfAway(static_cast<double>(region.m_area) / length) : region.m_area;
  return thickness - 2 * dilationSteps;
}

bool IsNeighbourOf(const RegionRecord& candidate, const RegionRecord& table, const Box& search) {
  return !candidate.m_excluded &&
         (candidate.m_type == RegionClass::TEXT || candidate.m_type == RegionClass::DRAWING) &&
         candidate.m_orientation == table.m_orientation && candidate.m_parent == table.m_parent &&
         BoxesOverlap(candidate.m_box, search);
}

bool IsLineOrRule(const RegionRecord& candidate, int tolerance, int dilationSteps) {
  if (candidate.m_type == RegionClass::TEXT) return candidate.m_partCount == kLinePartCount;
  return candidate.m_partCount == kRulePartCount &&
         StrokeThickness(candidate, dilationSteps) <= tolerance;
}

// Each size is weighed by its parts.
int MergedTextSize(const RegionRecord& table, const RegionRecord& line) {
  TextSizeMean size;
  size.Add(table.m_textSize, table.m_partCount);
  size.Add(line.m_textSize, line.m_partCount);
  return size.Mean(table.m_textSize);
}

std::optional<ShapeRecord> SquaredRectangle(const ShapeRecord& traced, double skew, Size image) {
  const SkewFrame frame(skew);
  return ShapeFromOutline(frame.Rectangle(frame.Bounds(traced.m_outline), image), image);
}

// Regions in the table, excluded ones, backgrounds and junk may be covered.
bool CoversOtherRegion(const ZoningState& state, int t, int j, const ShapeRecord& traced,
                       const ShapeRecord& rectangle) {
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    const RegionRecord& other = state.m_regions[k];
    if (k == t || k == j || !BoxesOverlap(traced.m_box, other.m_box) || other.m_parent == t ||
        other.m_type == RegionClass::BACKGROUND || other.m_type == RegionClass::JUNK ||
        other.m_excluded || !BoxesOverlap(rectangle.m_box, other.m_box)) {
      continue;
    }
    if (MeasureRunShapeOverlap(rectangle, other) >= 1) return true;
  }
  return false;
}

// The table's new shape, or nothing when the union does not trace as one piece.
std::optional<ShapeRecord> TableShapeWith(const ZoningState& state, int t, int j,
                                          const Box& search) {
  const RegionRecord& table = state.m_regions[t];
  const RegionRecord& line = state.m_regions[j];
  const Box united = ClampedToImage(Union(search, line.m_box), state.ImageSize());
  if (united.IsEmpty()) return std::nullopt;
  std::optional<UnitedShape> traced =
      TraceUnitedShape(table.m_runs, line.m_runs, united, state.ImageSize());
  // The neighbour leaves the list, so none of its pixels may be left out.
  if (!traced || !traced->whole) return std::nullopt;
  std::optional<ShapeRecord> rectangle =
      SquaredRectangle(traced->shape, table.m_skew, state.ImageSize());
  if (!rectangle) return std::nullopt;
  if (CoversOtherRegion(state, t, j, traced->shape, *rectangle)) return std::move(traced->shape);
  return rectangle;
}

[[nodiscard]] ZoningStatus TakeIntoTable(ZoningState& state, int t, int j, ShapeRecord shape) {
  RegionRecord& table = state.m_regions[t];
  const RegionRecord& line = state.m_regions[j];
  table.m_textSize = MergedTextSize(table, line);
  table.m_partCount += line.m_partCount;
  table.ReplaceShape(std::move(shape));
  state.m_status = table.BuildRunsAndHistograms(state.Planes());
  if (state.m_status == ZS_FAILED) return ZS_FAILED;
  RemoveFromList(state.m_regions, j);
  return ZS_OK;
}

struct Absorption {
  ZoningStatus status = ZS_OK;
  int absorbed = kNone;
};

Absorption AbsorbFirstNeighbour(ZoningState& state, int t, int tolerance) {
  const Box search = ClampedToImage(Grown(state.m_regions[t].m_box, 1, 1), state.ImageSize());
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& candidate = state.m_regions[j];
    const RegionRecord& table = state.m_regions[t];
    // The search box reaches the pixel beyond the table's box at which shapes still meet, so the
    // boxes have been compared before the runs are.
    if (!IsNeighbourOf(candidate, table, search) || !RunShapesTouch(candidate, table) ||
        !IsLineOrRule(candidate, tolerance, state.m_dilationSteps)) {
      continue;
    }
    std::optional<ShapeRecord> shape = TableShapeWith(state, t, j, search);
    if (!shape) continue;
    return {.status = TakeIntoTable(state, t, j, std::move(*shape)), .absorbed = j};
  }
  return {};
}

bool IsKeptTable(const RegionRecord& region) {
  return region.m_type == RegionClass::TABLE && !region.m_excluded;
}

}  // namespace

ZoningStatus AbsorbIntoTables(ZoningState& state) {
  const int tolerance = RuleTolerance(state);
  for (int t = 0; t < std::ssize(state.m_regions); ++t) {
    if (!IsKeptTable(state.m_regions[t])) continue;
    const Absorption absorption = AbsorbFirstNeighbour(state, t, tolerance);
    if (absorption.status == ZS_FAILED) return ZS_FAILED;
    // The table moved down with the removal; the region after it is next.
    if (absorption.absorbed != kNone && absorption.absorbed < t) --t;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
