// A shape of whole cells is coarse: it overhangs its content by up to a cell and stops short of
// content reaching into the next cells. The shape is trimmed back on its right and bottom, grown
// into all unclaimed content along its boundary and closed over short gaps. A photo-like shape
// whose growth went far has probably leaked through thin links into other content: the links are
// cut, and only the piece that holds the trimmed shape is kept.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "zoning/blobs/cell_shapes.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

struct ThinLinkSplit {
  ZoningStatus status = ZS_OK;  // Fails for an outline that crosses no row or column.
  Box box;                      // Of the grown shape; not narrowed to a kept piece.
};

// Reshapes the work map's shape inside `box`; `content` is the label map, where any byte other
// than background is content that no blob has claimed. The cell size is the trim depth.
[[nodiscard]] ThinLinkSplit SplitAtThinLinks(WorkMap& work, const Box& box, const LabelMap& content,
                                             bool photoLike, Size cellSize, Resolution dpi);

}  // namespace vesparol::zoning
