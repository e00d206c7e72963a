/*
 * Each function builds a new shape, from a given box or from the record's own outline or runs, and
 * passes it to Adopt, which puts it in the record if there is one.
 */
#include "imagelib/finders/common/reshaping.h"

#include <array>
#include <optional>
#include <utility>

#include "regiontoolkit/assembly.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

VardenmorStatus Adopt(ShapeRecord& record, std::optional<ShapeRecord> shape) {
  if (!shape) return VS_FAILED;
  record.ReplaceShape(std::move(*shape));
  return VS_OK;
}

}  // namespace

VardenmorStatus RectangularizeRegion(ShapeRecord& record, const Box& box, Size image) {
  if (image.IsEmpty()) return VS_OK;
  std::optional<ShapeRecord> rectangle = ShapeFromOutline(BoxOutline(box), image);
  // The new shape takes over the record's old box, so that adopting it leaves the box for the
  // caller to set.
  if (rectangle) rectangle->m_box = record.m_box;
  return Adopt(record, std::move(rectangle));
}

VardenmorStatus SquareRegionToSkew(ShapeRecord& record, double skewRadians, Size image) {
  if (image.IsEmpty() || record.HasRectangleOutline()) return VS_OK;
  const SkewFrame frame(skewRadians);
  OutlinePolygon rectangle = frame.Rectangle(frame.Bounds(record.m_outline));
  // A turned rectangle can have corners outside the image even when the outline it encloses lies
  // inside, so this is tested before any shape is built.
  if (!BoxInsideBox(PointListBounds(rectangle), image.Bounds())) return VS_OK;
  return Adopt(record, ShapeFromOutline(std::move(rectangle), image));
}

VardenmorStatus RetraceRegion(ShapeRecord& record, Size image) {
  if (image.IsEmpty()) return VS_OK;
  const Box box = Intersection(record.m_box, image.Bounds());
  const Window filled = FilledSpansWindow(box, image, std::array{&std::as_const(record.m_runs)});
  return Adopt(record, TraceFirstWindowRegion(filled));
}

}  // namespace vesparol::imagelib
