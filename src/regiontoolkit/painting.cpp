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

// Rows are taken as pointers and the labels as locals: a label stored through the window could
// otherwise alias the maps' own sizes and data, which would be read again for every pixel.
void RenderRunShapeWindow(Window& window, const RunShape& shape, LabelChoice labels) {
  if (window.OverhangsRightOrBottom()) return;
  const Label passed = labels.passed;
  const Label failed = labels.failed;
  ForEachRun(shape, window.BoxInImage(), [&](int y, Range run) {
    Label* const pixels = &window.AtImage(run.start, y);
    for (int i = 0; i < run.Length(); ++i) {
      pixels[i] = pixels[i] == kLabelForeground ? passed : failed;
    }
  });
}

void RenderRunShapeWindowByMap(Window& window, const RunShape& shape, const LabelMap& map,
                               Label match, LabelChoice labels) {
  if (window.OverhangsRightOrBottom()) return;
  const Label passed = labels.passed;
  const Label failed = labels.failed;
  ForEachRun(shape, Intersection(window.BoxInImage(), map.Bounds()), [&](int y, Range run) {
    const Label* __restrict const tests = map.Row(y, run).data();
    Label* __restrict const pixels = &window.AtImage(run.start, y);
    const int length = run.Length();
    for (int i = 0; i < length; ++i) pixels[i] = tests[i] == match ? passed : failed;
  });
}

void CopyRunShapePixels(Window& window, const RunShape& shape, const ByteMap& image) {
  ForEachRun(shape, Intersection(window.BoxInImage(), image.Bounds()), [&](int y, Range run) {
    std::ranges::copy(image.Row(y, run), &window.AtImage(run.start, y));
  });
}

}  // namespace vesparol
