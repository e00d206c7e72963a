// The cell passes of blob extraction find regions on the coarse cell grid and only then go to
// pixels. For each seed cell a region of linked cells is grown in a cell map, its outline traced
// into a contour record and scan-converted on the grid, and the cells expanded into a pixel shape
// in the work map. That shape overhangs its gray level by up to a cell and stops short of level
// pixels that reach into neighbouring cells, so its edges are corrected against the level map
// before the label map and the cell maps are updated.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/blobs/contour_record.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Which bytes of a level map belong to a pass: those that share a bit with the mask, or, for the
// lightest band, whose code 0 shares none.
struct LevelMatch {
  std::uint8_t mask = 0;
  bool sharesBit = true;

  bool Matches(std::uint8_t level) const { return ((level & mask) != 0) == sharesBit; }
};

// An image-sized map that holds one shape at a time. Only the box written since it was last
// cleared can hold foreground, so clearing costs a shape and not a page. A step that paints into
// `map` beyond that box must widen it.
struct WorkMap {
  LabelMap map;
  Box written;

  void Clear();
  void Widen(const Box& box);
};

// What the cell passes reuse for every seed.
struct CellPassMaps {
  CellPassMaps(const CellGrid& grid, Size image);

  LabelMap visits;  // Grid-sized, foreground until the cell has been used.
  LabelMap cells;   // Grid-sized, holds the cell region in hand.
  ContourRecord contour;
  WorkMap work;
};

// Grows, from the seed, the cells that the links lead to and that are background in the cell
// map; they become foreground. A link byte is read for every cell, row-major, and a direction is
// followed when either of its bits is set. Returns the box of the region, in cells.
Box GrowCellRegion(LabelMap& cells, std::span<const std::uint8_t> links, Point seed);

// Traces the first region of the map into the record. Without a region only m_traced changes.
void TraceContourRecord(const LabelMap& map, ContourRecord& record);

// Clears the work map and paints the cell region into it: with cells of one pixel the traced
// shape on the grid, holes included, otherwise every foreground cell of the cell map as its
// block of pixels. Returns the pixel box of the record's box; nothing for a cell side below 1.
std::optional<Box> ExpandCellShape(WorkMap& work, const ContourRecord& contour,
                                   const RunShape& cellRuns, const LabelMap& cells,
                                   const CellGrid& grid);

// Trims the right and bottom ends of the shape back to the level, by at most a cell, grows every
// row and column end over matching pixels as far as they go, and closes gaps of up to fifteen
// cells. Returns the box, grown to hold every pixel of the shape.
Box RefineCellShapeEdges(LabelMap& work, const Box& box, const ByteMap& levels, LevelMatch match,
                         Size cellSize);

// Inside the box, every target pixel under the source's foreground whose level matches becomes
// background. The level map may be the target itself.
void ClearForegroundByLevelMask(const LabelMap& source, LabelMap& target, const Box& box,
                                const ByteMap& levels, LevelMatch match);

// Cells under the grid shape whose link byte has a bit of the set code become used.
void ClearSetCellsUnderRunShape(std::span<const std::uint8_t> links, LabelMap& visits,
                                const RunShape& cellRuns);

// Cells whose top-left pixel the image shape covers become background in the cell map.
void ClearCellsUnderRunShape(LabelMap& cells, const RunShape& runs, Size image, Size cellSize);

}  // namespace vesparol::zoning
