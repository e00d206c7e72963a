// The usual start of "paint these shapes, edit the map, trace it again":
//
//   Window window = FilledSpansWindow(box, image, members);
//   PaintRunShapeWindow(window, obstacle.m_runs, kLabelBackground);
//   const std::vector<ShapeRecord> pieces = TraceWindowRegions(std::move(window));

#pragma once

#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol {

// A window over `box` with the shapes painted foreground.
Window PaintedWindow(const Box& box, Size image, std::span<const RunShape* const> shapes);

// The same with the spans between them filled, which turns the words of a paragraph into a block.
Window FilledSpansWindow(const Box& box, Size image, std::span<const RunShape* const> shapes);

// The shape in a window of its own, ready to be projected: foreground where the image-sized map
// holds `ink` under it, kLabelCurrent on its other pixels and in its spans, background outside.
Window InkWindow(const Box& box, const RunShape& shape, const LabelMap& map,
                 Label ink = kLabelForeground);

}  // namespace vesparol
