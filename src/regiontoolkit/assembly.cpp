/*
 * Paints run shapes into a window over a box, either plainly or by what a map holds under them,
 * and can then fill the spans across the whole window.
 */
#include "regiontoolkit/assembly.h"

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/painting.h"

namespace vesparol {

Window PaintedWindow(const Box& box, Size image, std::span<const RunShape* const> shapes) {
  Window window(box, image);
  for (const RunShape* shape : shapes) PaintRunShapeWindow(window, *shape, kLabelForeground);
  return window;
}

Window FilledSpansWindow(const Box& box, Size image, std::span<const RunShape* const> shapes) {
  Window window = PaintedWindow(box, image, shapes);
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  return window;
}

Window InkWindow(const Box& box, const RunShape& shape, const LabelMap& map, Label ink) {
  Window window(box, map.Extent());
  // A window that fails this test goes back before anything is rendered into it.
  if (!window.IsInsideImage()) return window;
  RenderRunShapeWindowByMap(window, shape, map, ink,
                            {.passed = kLabelForeground, .failed = kLabelCurrent});
  // Filling with kLabelCurrent keeps the gaps apart from ink.
  FillSpansInRect(window, window.Bounds(), kLabelCurrent);
  return window;
}

}  // namespace vesparol
