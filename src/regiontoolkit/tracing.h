// From a label map to regions. A region is a 4-connected set of foreground pixels together with
// everything inside its outer boundary: it includes its holes, and an island in a hole is never a
// region of its own. Regions come in the raster order of their first pixels.

#pragma once

#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol {

inline constexpr int kEveryRegion = std::numeric_limits<int>::max();

// The first region at or below `startRow`, clockwise from the top-left corner of its first pixel.
// Rows above that pixel are not looked at. Nothing when there is no foreground.
std::optional<OutlinePolygon> TraceOutline(const LabelMap& map, int startRow = 0);

// That region with its runs, box and area.
std::optional<ShapeRecord> TraceFirstRegion(const LabelMap& map, int startRow = 0);

// The first `limit` regions, which are erased from the map.
std::vector<ShapeRecord> TakeRegions(LabelMap& map, int limit = kEveryRegion);

// The same, leaving the caller's map alone unless it is moved in.
std::vector<ShapeRecord> TraceRegions(LabelMap map, int limit = kEveryRegion);

// The counterparts for a window, whose answers are in image coordinates. As in
// ShapeFromOutline, areas count only inside the image, and a region on none of its rows is dropped.
std::optional<ShapeRecord> TraceFirstWindowRegion(const Window& window);
std::vector<ShapeRecord> TraceWindowRegions(Window window);

// The regions of `rect` cut out of the map, counted up to `limit`.
int CountRegionsInRect(const LabelMap& map, const Box& rect, int limit = kEveryRegion);

// 0, 1, or 2 for any more.
inline int HasSeveralRegionsInRect(const LabelMap& map, const Box& rect) {
  return CountRegionsInRect(map, rect, 2);
}

// The index of the first region with the largest area; kNone for an empty list.
int LargestRegion(std::span<const ShapeRecord> regions);

}  // namespace vesparol
