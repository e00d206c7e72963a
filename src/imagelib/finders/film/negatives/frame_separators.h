// Cuts one strip of negatives into frames.

#pragma once

#include <vector>

#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// The gray levels of the strip's box, with open light in place of what is not strip.
Window MaskStripWindow(const ByteMap& gray, const ShapeRecord& strip);

// The stretches between the separators, counted from the window's corner. Each crossing of a
// stretch of rows with one of columns is a frame.
struct FrameCells {
  std::vector<Range> rows;
  std::vector<Range> columns;
};

// None for a piece that is shorter both ways than the middle of the format.
FrameCells FindFrameSeparators(const ByteMap& window, Range filmLevels, const FrameFormat& format);

// Inside the strip's box, the cells become foreground and the rest background.
void PaintFrameCells(LabelMap& map, const Box& strip, const FrameCells& cells);

}  // namespace vesparol::imagelib
