#include "regiontoolkit/painting.h"

#include <algorithm>

namespace vesparol {
namespace {

void PaintRows(LabelMap& map, const RunShape& shape, Range rows, Label value) {
  ForEachRun(shape, map.BoundsOnRows(rows),
             [&](int y, Range run) { std::ranges::fill(map.Row(y, run), value); });
}

// In image coordinates.
Box InsideMargins(const Window& window, Margins margins) {
  const Box box = window.BoxInImage();
  return {box.x0 + margins.left, box.x1 - margins.right, box.y0 + margins.top,
          box.y1 - margins.bottom};
}

}  // namespace

void PaintRunShape(LabelMap& map, const RunShape& shape, Label value) {
  PaintRows(map, shape, kAllRows, value);
}

void EraseRunShape(LabelMap& map, const RunShape& shape) {
  PaintRunShape(map, shape, kLabelBackground);
}

void FillRunShape(LabelMap& map, const RunShape& shape) {
  PaintRunShape(map, shape, kLabelForeground);
}

void FillRunShapeRows(LabelMap& map, const RunShape& shape, Range rows) {
  PaintRows(map, shape, rows, kLabelForeground);
}

void PaintRunShapeSparingForeground(LabelMap& map, const RunShape& shape, Range rows, Label value) {
  ForEachPixel(shape, map.BoundsOnRows(rows), [&](int x, int y) {
    if (map.At(x, y) != kLabelForeground) map.At(x, y) = value;
  });
}

void PaintRunShapeWindow(Window& window, const RunShape& shape, Label value) {
  PaintRunShapeWindowWithMargin(window, shape, value, {});
}

void PaintRunShapeWindowWithMargin(Window& window, const RunShape& shape, Label value,
                                   Margins margins) {
  const Box inner = InsideMargins(window, margins);
  if (inner.x1 > window.ImageSize().width || inner.y1 > window.ImageSize().height) return;
  ForEachRun(shape, Intersection(inner, window.BoxInImage()), [&](int y, Range run) {
    std::fill_n(&window.AtImage(run.start, y), run.Length(), value);
  });
}

void RenderRunShapeWindow(Window& window, const RunShape& shape, LabelChoice labels) {
  if (window.OverhangsRightOrBottom()) return;
  ForEachPixel(shape, window.BoxInImage(), [&](int x, int y) {
    Label& pixel = window.AtImage(x, y);
    pixel = pixel == kLabelForeground ? labels.passed : labels.failed;
  });
}

void RenderRunShapeWindowByMap(Window& window, const RunShape& shape, const LabelMap& map,
                               Label match, LabelChoice labels) {
  if (window.OverhangsRightOrBottom()) return;
  ForEachPixel(shape, Intersection(window.BoxInImage(), map.Bounds()), [&](int x, int y) {
    window.AtImage(x, y) = map.At(x, y) == match ? labels.passed : labels.failed;
  });
}

void CopyRunShapePixels(Window& window, const RunShape& shape, const ByteMap& image) {
  ForEachRun(shape, Intersection(window.BoxInImage(), image.Bounds()), [&](int y, Range run) {
    std::ranges::copy(image.Row(y, run), &window.AtImage(run.start, y));
  });
}

}  // namespace vesparol
