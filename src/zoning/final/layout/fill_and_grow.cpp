// Tables, single lines of text and flat drawings are solid blocks on the page, however broken up
// their pixels came out. One whose outline is already a rectangle becomes that rectangle exactly,
// and an upright one also takes a small margin, unless another region is in the way. Any other is
// filled: the gaps along its rows and columns are closed, it grows by a pixel, the regions that
// overlap it are cut back out, and its outline is traced again. If cutting breaks it apart, it
// keeps the shape it had. Other regions are never changed, and no region comes or goes.

#include "zoning/final/layout/fill_and_grow.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/box_search.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// An upright rectangle grows by this much of an inch on every side, by a pixel at least.
constexpr double kMarginInches = 0.03;
constexpr int kLeastMargin = 1;

// Below this skew, in radians, a rectangle counts as upright.
constexpr double kLeastSkew = 1e-6;

// The sub-type of a drawing in few tones, which is as solid as a table.
constexpr int kFlatToned = 1;

bool IsSelected(const RegionRecord& region) {
  switch (region.m_type) {
    case RegionClass::TABLE:
      return true;
    case RegionClass::TEXT:
      return region.m_partCount <= 1;
    case RegionClass::DRAWING:
      return region.m_subType == kFlatToned;
    default:
      return false;
  }
}

// A typed region of its own, not a child of region i, whose box overlaps `box`. The box comes
// first, as most regions of a busy page lie off it and their flags need not be read.
bool IsInTheWay(const ZoningState& state, int i, int j, const Box& box) {
  const RegionRecord& region = state.m_regions[j];
  return j != i && BoxesOverlap(region.m_box, box) && !region.m_excluded &&
         region.m_type != RegionClass::BACKGROUND && region.m_type != RegionClass::JUNK &&
         region.m_parent != i;
}

// The regions' boxes, filed side by side for the pass, which looks for the few regions in the way
// of each one it reshapes. Only the region reshaped changes, so only its box is filed again.
using FiledBoxes = std::span<const Box>;

// Calls visit(j) for every region in the way of region i within `box`, in list order, until it
// returns true; whether it did.
template <typename Visit>
bool AnyInTheWay(const ZoningState& state, FiledBoxes boxes, int i, const Box& box, Visit visit) {
  const int count = static_cast<int>(boxes.size());
  for (int j = NextOverlappingBox(boxes, box, 0); j < count;
       j = NextOverlappingBox(boxes, box, j + 1)) {
    if (IsInTheWay(state, i, j, box) && visit(j)) return true;
  }
  return false;
}

// Some region in the way of region i within `box` passes the test.
template <typename Blocks>
bool IsBlocked(const ZoningState& state, FiledBoxes boxes, int i, const Box& box, Blocks blocks) {
  return AnyInTheWay(state, boxes, i, box, [&](int j) { return blocks(state.m_regions[j]); });
}

// The exact rectangle of the outline at the region's skew, kept on the image; its box is that of
// the corners. Nothing when it crosses no row of the image.
std::optional<ShapeRecord> SkewedRectangle(const RegionRecord& region, Size image) {
  const SkewFrame frame(region.m_skew);
  return ShapeFromOutline(frame.Rectangle(frame.Bounds(region.m_outline), image), image);
}

// What becomes of a region's shape. A blocked rectangle is filled instead.
enum class Outcome { kKept, kReplaced, kBlocked, kDegenerate };

struct Reshaping {
  Outcome outcome = Outcome::kKept;
  ShapeRecord shape;  // The new one, when replaced.
  Box fillBox;        // Where to fill the region, when blocked.
};

Reshaping Degenerate() {
  Reshaping reshaping;
  reshaping.outcome = Outcome::kDegenerate;
  return reshaping;
}

Reshaping FillInstead(const Box& box) {
  Reshaping reshaping;
  reshaping.outcome = Outcome::kBlocked;
  reshaping.fillBox = box;
  return reshaping;
}

Reshaping Replaced(std::optional<ShapeRecord> shape) {
  if (!shape) return Degenerate();
  Reshaping reshaping;
  reshaping.outcome = Outcome::kReplaced;
  reshaping.shape = std::move(*shape);
  return reshaping;
}

// The region becomes its exact rectangle at its skew unless another region shares a pixel with it.
Reshaping TrySkewedRectangle(const ZoningState& state, FiledBoxes boxes, int i) {
  std::optional<ShapeRecord> rectangle = SkewedRectangle(state.m_regions[i], state.ImageSize());
  if (!rectangle) return Degenerate();
  const bool blocked = IsBlocked(state, boxes, i, rectangle->m_box, [&](const RegionRecord& other) {
    return MeasureRunShapeOverlap(other, *rectangle) > 0;
  });
  if (blocked) return FillInstead(rectangle->m_box);
  return Replaced(std::move(rectangle));
}

// The region becomes its grown box unless another region's outline reaches into it.
Reshaping TryUprightRectangle(const ZoningState& state, FiledBoxes boxes, int i, const Box& grown) {
  const bool blocked = IsBlocked(state, boxes, i, grown, [&](const RegionRecord& other) {
    return RectangleOverlapsPolygon(grown, other.m_outline);
  });
  if (blocked) return FillInstead(grown);
  return Replaced(ShapeFromOutline(BoxOutline(grown), state.ImageSize()));
}

// The region's pixels in `box`, their row and column gaps closed and grown by a pixel, less the
// regions in the way that overlap them. Kept when the cut leaves no piece or more than one.
Reshaping FillRegion(const ZoningState& state, FiledBoxes boxes, int i, const Box& box) {
  if (box.IsEmpty()) return {};
  Window window(box, state.ImageSize());
  PaintRunShapeWindow(window, state.m_regions[i].m_runs, kLabelForeground);
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  DilateRows(window);
  DilateColumns(window);
  const std::optional<ShapeRecord> grown = TraceFirstWindowRegion(window);
  if (!grown) return Degenerate();
  AnyInTheWay(state, boxes, i, box, [&](int j) {
    const RegionRecord& other = state.m_regions[j];
    if (MeasureRunShapeOverlap(other, *grown) > 0)
      PaintRunShapeWindow(window, other.m_runs, kLabelBackground);
    return false;
  });
  if (HasSeveralRegionsInRect(window, window.Bounds()) != 1) return {};
  return Replaced(TraceFirstWindowRegion(window));
}

Reshaping ReshapeRegion(const ZoningState& state, FiledBoxes boxes, int i, int margin) {
  const RegionRecord& region = state.m_regions[i];
  const int vertexCount = static_cast<int>(std::ssize(region.m_outline));
  if (vertexCount < kRectangleVertexCount) return {};
  const Box grown = Intersection(Grown(region.m_box, margin, margin), state.ImageSize().Bounds());
  if (vertexCount > kRectangleVertexCount) return FillRegion(state, boxes, i, grown);
  const Reshaping rectangle = std::abs(region.m_skew) >= kLeastSkew
                                  ? TrySkewedRectangle(state, boxes, i)
                                  : TryUprightRectangle(state, boxes, i, grown);
  if (rectangle.outcome == Outcome::kBlocked) return FillRegion(state, boxes, i, rectangle.fillBox);
  return rectangle;
}

// Counts the histograms over the region's runs again. A region without a usable outline keeps
// the histograms it has, since nothing could be counted for it.
void RecountHistograms(RegionRecord& region, const ImagePlanes& planes) {
  if (std::ssize(region.m_outline) < kRectangleVertexCount) return;
  if (region.m_runs.IsEmpty()) {
    RunShape runs = ScanConvertPolygon(region.m_outline, planes.gray.Height());
    if (runs.IsEmpty()) return;
    region.m_runs = std::move(runs);
  }
  // The runs are there, so this cannot fail.
  (void)region.BuildRunsAndHistograms(planes);
}

int GrowthMargin(const ZoningState& state) {
  return std::max(RoundHalfAway(state.Unit() * kMarginInches), kLeastMargin);
}

}  // namespace

ZoningStatus FillAndGrowRegions(ZoningState& state) {
  const int margin = GrowthMargin(state);
  std::vector<Box> boxes;
  for (const RegionRecord& region : state.m_regions) boxes.push_back(region.m_box);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsSelected(state.m_regions[i])) continue;
    Reshaping reshaping = ReshapeRegion(state, boxes, i, margin);
    // A shape that could not be made leaves the region as it was.
    if (reshaping.outcome == Outcome::kDegenerate) continue;
    RegionRecord& region = state.m_regions[i];
    if (reshaping.outcome == Outcome::kReplaced) region.ReplaceShape(std::move(reshaping.shape));
    RecountHistograms(region, state.Planes());
    boxes[i] = region.m_box;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
