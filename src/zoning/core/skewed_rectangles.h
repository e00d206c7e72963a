// Rectangles aligned to a skew: the frame of a region turned by its angle, the snapping of an
// outline to it, the reduction of an outline to its corners, and the rectangle regions that
// stand for a group.

#pragma once

#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "zoning/core/records.h"
#include "zoning/core/region_class.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// The region's area over that of its bounding rectangle at its own skew; 0 without an outline or
// for a rectangle of no area.
double MeasureRectangleFill(const RegionRecord& region);

// Replaces the outline by that rectangle, rounded and clamped to the image, and sets the box from
// it. Area and runs stay as they were.
void SnapToSkewedRectangle(RegionRecord& region, Size image);

// Region i's rectangle at its skew, or its box below half a degree: P1 to P4 and P1 again, for an
// upright box bottom-left, bottom-right, top-right, top-left. Nothing for an invalid index or an
// outline of fewer than four vertices.
std::optional<OutlinePolygon> GetSkewedRectangle(const ZoningState& state, int i);

// The outline without its inner vertices that lie inside or on the rest; the first vertex always
// stays. Nothing for fewer than four vertices, or when fewer than four remain.
std::optional<OutlinePolygon> ReducePolygon(const OutlinePolygon& outline);

// The number of vertices ReducePolygon keeps, closing vertex included: 3 when the reduction gives
// up below four and ReducePolygon has nothing, 0 for fewer than four vertices.
int CountReducedPolygon(const OutlinePolygon& outline);

// A rectangle region for the group of `member`: the frame {umin <= x + y tan(angle) <= umax,
// vmin <= y - x tan(angle) <= vmax}, u along the lines and v across them.
struct RectangleRegionRequest {
  int partCount = 0;
  int sizePixels = 0;   // The text size of the group.
  int memberLimit = 0;  // Regions below it that share member's group id are the members.
  int member = kNone;
  double confidence = 0;  // How far the class is raised above the members' evidence.
  RegionClass type = RegionClass::JUNK;
  double angle = 0;  // Radians.
  int orientation = kTextAlongRows;
  int parent = kNone;
  double umin = 0;
  double umax = 0;
  double vmin = 0;
  double vmax = 0;
};

// Appends the rectangle region, with the members' area-weighted scores, and excludes the members
// and links them to it. Nothing is appended for an invalid member or resolution; fails, appending
// nothing, for a rectangle that crosses no row of the image.
[[nodiscard]] ZoningStatus AppendRectangleRegion(ZoningState& state,
                                                 const RectangleRegionRequest& request);

}  // namespace vesparol::zoning
