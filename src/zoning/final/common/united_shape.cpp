// The first shape is painted as foreground and the pixels that only the second covers as marks,
// so that a place where the two meet diagonally, with background on the other diagonal, can be
// told from a corner inside one shape. Tracing follows sides, not corners: such a pair would come
// back as two pieces, and only one of them would be traced. Filling the background pixel above
// the contact (the top row of the two-by-two block) joins them along a side.
//
// The pieces are counted only to decide whether the corner is needed and whether the trace holds
// everything; a contact is looked for only when the shapes are in pieces.

#include "zoning/final/common/united_shape.h"

#include <utility>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

bool HoldsDifferentShapes(Label a, Label b) {
  return (a == kLabelForeground && b == kLabelMark) || (a == kLabelMark && b == kLabelForeground);
}

// The background pixel to fill for the first diagonal contact in raster order.
std::optional<Point> FirstCornerContact(const LabelMap& labels) {
  for (int y = 0; y + 1 < labels.Height(); ++y) {
    for (int x = 0; x + 1 < labels.Width(); ++x) {
      const Label topLeft = labels.At(x, y);
      const Label topRight = labels.At(x + 1, y);
      const Label bottomLeft = labels.At(x, y + 1);
      const Label bottomRight = labels.At(x + 1, y + 1);
      if (topRight == kLabelBackground && bottomLeft == kLabelBackground &&
          HoldsDifferentShapes(topLeft, bottomRight)) {
        return Point{x + 1, y};
      }
      if (topLeft == kLabelBackground && bottomRight == kLabelBackground &&
          HoldsDifferentShapes(topRight, bottomLeft)) {
        return Point{x, y};
      }
    }
  }
  return std::nullopt;
}

int CountPieces(const Window& window) { return HasSeveralRegionsInRect(window, window.Bounds()); }

}  // namespace

std::optional<UnitedShape> TraceUnitedShape(const RunShape& first, const RunShape& second,
                                            const Box& box, Size image) {
  Window labels(box, image);
  if (labels.IsEmpty() || labels.OverhangsRightOrBottom()) return std::nullopt;
  PaintRunShapeWindow(labels, first, kLabelForeground);
  RenderRunShapeWindow(labels, second, {.passed = kLabelForeground, .failed = kLabelMark});

  Window united = labels;
  ReplaceValue(united, kLabelMark, kLabelForeground);
  int pieces = CountPieces(united);
  if (pieces > 1) {
    if (const std::optional<Point> corner = FirstCornerContact(labels)) {
      united.At(corner->x, corner->y) = kLabelForeground;
      pieces = CountPieces(united);
    }
  }
  std::optional<ShapeRecord> traced = TraceFirstWindowRegion(united);
  if (!traced) return std::nullopt;
  return UnitedShape{.shape = std::move(*traced), .whole = pieces == 1};
}

}  // namespace vesparol::zoning
