// Two closing touches on the text regions once grouping is done.
//
// A text region whose box, outline and pixels all lie on another text region says nothing that
// its host does not: it leaves the list, and the host is traced again around both, which closes
// whatever notch or hole the nested region had stood in. A host that is a container keeps its
// shape, since its holes hold the regions it contains.
//
// A text region that is not yet a quadrilateral becomes the rectangle of its outline at its own
// skew, so that the zones read as blocks. The rectangle may not reach a pixel of a neighbour that
// counts: its own children, junk, backgrounds and excluded regions do not.

#include "zoning/final/text/text_containers.h"

#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/skew_frame.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/region_box_index.h"
#include "zoning/final/common/united_shape.h"

namespace vesparol::zoning {
namespace {

bool IsVisibleText(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && !region.m_excluded;
}

// Group ids stand for the leading regions and leave with them.
void RemoveRegion(ZoningState& state, int k) {
  if (k < std::ssize(state.m_groupIds)) state.m_groupIds.erase(state.m_groupIds.begin() + k);
  RemoveFromList(state.m_regions, k);
}

// ---- Nested text.

// Cheapest test first: boxes, then vertices, then pixels.
bool LiesWhollyOn(const RegionRecord& inner, const RegionRecord& host) {
  if (!BoxInsideBox(inner.m_box, host.m_box)) return false;
  if (!PolygonInsidePolygon(inner.m_outline, host.m_outline)) return false;
  const std::int64_t shared = MeasureRunShapeOverlap(inner, host);
  return shared >= 1 && shared == inner.m_area;
}

// The first in list order. A box with pixels overlaps every box it lies in, so only those are
// looked at; a box without pixels lies in boxes it does not overlap, and every region is.
int FindHost(const ZoningState& state, int k, RegionBoxIndex& boxes) {
  const RegionRecord& inner = state.m_regions[k];
  const auto isHost = [&](int j) {
    return j != k && IsVisibleText(state.m_regions[j]) && LiesWhollyOn(inner, state.m_regions[j]);
  };
  if (inner.m_box.IsEmpty()) {
    for (int j = 0; j < std::ssize(state.m_regions); ++j) {
      if (isHost(j)) return j;
    }
    return kNone;
  }
  for (const int j : boxes.Overlapping(state.m_regions, inner.m_box)) {
    if (isHost(j)) return j;
  }
  return kNone;
}

// The host traced around both, filled from its new outline; the histograms stay. Nothing when
// the window is empty or the union would trace as more than one piece, whose other pixels would
// be lost.
std::optional<ShapeRecord> TracedHost(const ZoningState& state, int host, int inner) {
  const RegionRecord& outer = state.m_regions[host];
  if (outer.m_box.IsEmpty()) return std::nullopt;
  std::optional<UnitedShape> united =
      TraceUnitedShape(outer.m_runs, state.m_regions[inner].m_runs, outer.m_box, state.ImageSize());
  if (!united || !united->whole) return std::nullopt;
  return std::move(united->shape);
}

// ---- Straightening.

// Always at the region's skew, however small. Nothing when it crosses no row of the image.
std::optional<ShapeRecord> SkewRectangle(const RegionRecord& region, Size image) {
  const SkewFrame frame(region.m_skew);
  OutlinePolygon corners = frame.Rectangle(frame.Bounds(region.m_outline), image);
  ShapeRecord shape;
  shape.m_runs = ScanConvertPolygon(corners, image.height);
  if (shape.m_runs.IsEmpty()) return std::nullopt;
  shape.m_box = PointListBounds(corners);
  shape.m_outline = std::move(corners);
  shape.m_area = RunShapeArea(shape.m_runs, image);
  return shape;
}

bool CanBlock(const RegionRecord& neighbour, int k) {
  return neighbour.m_parent != k && neighbour.m_type != RegionClass::BACKGROUND &&
         neighbour.m_type != RegionClass::JUNK && !neighbour.m_excluded;
}

bool ReachesNeighbour(const ZoningState& state, int k, const ShapeRecord& rectangle) {
  const RegionRecord& region = state.m_regions[k];
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    const RegionRecord& neighbour = state.m_regions[j];
    if (j == k || !BoxesOverlap(neighbour.m_box, region.m_box) || !CanBlock(neighbour, k)) continue;
    if (!BoxesOverlap(rectangle.m_box, neighbour.m_box)) continue;
    if (MeasureRunShapeOverlap(rectangle, neighbour) >= 1) return true;
  }
  return false;
}

bool WantsStraightening(const RegionRecord& region) {
  return IsVisibleText(region) && std::ssize(region.m_outline) != kRectangleVertexCount;
}

}  // namespace

ZoningStatus RemoveNestedText(ZoningState& state) {
  // A removal moves the regions after it and may retrace the host, so the boxes are filed again.
  RegionBoxIndex boxes;
  for (int k = 0; k < std::ssize(state.m_regions);) {
    if (!IsVisibleText(state.m_regions[k])) {
      ++k;
      continue;
    }
    const int host = FindHost(state, k, boxes);
    if (host == kNone) {
      ++k;
      continue;
    }
    if (!state.m_regions[host].m_isContainer) {
      std::optional<ShapeRecord> traced = TracedHost(state, host, k);
      if (!traced) {
        ++k;
        continue;
      }
      RegionRecord& outer = state.m_regions[host];
      outer.m_outline = std::move(traced->m_outline);
      outer.m_runs = std::move(traced->m_runs);
      outer.m_area = traced->m_area;
      outer.m_box = traced->m_box;
    }
    RemoveRegion(state, k);
    boxes.Forget();
  }
  return ZS_OK;
}

ZoningStatus StraightenTextRectangles(ZoningState& state) {
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (!WantsStraightening(state.m_regions[k])) continue;
    std::optional<ShapeRecord> rectangle = SkewRectangle(state.m_regions[k], state.ImageSize());
    if (!rectangle || ReachesNeighbour(state, k, *rectangle)) continue;
    RegionRecord& region = state.m_regions[k];
    region.ReplaceShape(std::move(*rectangle));
    region.m_histograms.clear();
    state.m_status = region.BuildRunsAndHistograms(state.Planes());
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
