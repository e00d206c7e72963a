// Run shapes painted into maps and windows, always clipped to them.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol {

// ---- Into a map in the shape's own coordinates.

void PaintRunShape(LabelMap& map, const RunShape& shape, Label value);
void EraseRunShape(LabelMap& map, const RunShape& shape);  // Background.
void FillRunShape(LabelMap& map, const RunShape& shape);   // Foreground.
void FillRunShapeRows(LabelMap& map, const RunShape& shape, Range rows);
void PaintRunShapeSparingForeground(LabelMap& map, const RunShape& shape, Range rows, Label value);

// ---- Into a window, from image coordinates. All but the last make the window check.

void PaintRunShapeWindow(Window& window, const RunShape& shape, Label value);

struct Margins {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// Spares the window's margins, which may overhang the image.
void PaintRunShapeWindowWithMargin(Window& window, const RunShape& shape, Label value,
                                   Margins margins);

// What a pixel becomes when it passes a test, and when it does not.
struct LabelChoice {
  Label passed;
  Label failed;
};

// The test: the window holds foreground there.
void RenderRunShapeWindow(Window& window, const RunShape& shape, LabelChoice labels);

// The test: the image-sized map holds `match` there.
void RenderRunShapeWindowByMap(Window& window, const RunShape& shape, const LabelMap& map,
                               Label match, LabelChoice labels);

// Copies the image's pixels under the shape and leaves the others alone.
void CopyRunShapePixels(Window& window, const RunShape& shape, const ByteMap& image);

}  // namespace vesparol
