/*
 * Builds a record from an outline, runs first, then box and area, and moves or replaces it whole.
 */
#include "regiontoolkit/shape_record.h"

#include <utility>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"

namespace vesparol {

void ShapeRecord::ComputeBounds() {
  if (!m_outline.empty()) m_box = PointListBounds(m_outline);
}

void ShapeRecord::ReplaceShape(ShapeRecord shape) { *this = std::move(shape); }

void ShapeRecord::Translate(Point by) {
  m_outline = Translated(std::move(m_outline), by);
  m_runs.Translate(by);
  m_box = Translated(m_box, by);
}

std::optional<ShapeRecord> ShapeFromOutline(OutlinePolygon outline, Size image) {
  ShapeRecord shape;
  shape.m_runs = ScanConvertPolygon(outline, image.height);
  if (shape.m_runs.IsEmpty()) return std::nullopt;
  shape.m_outline = std::move(outline);
  // Needs the outline already moved in, since without vertices the box stays as it was.
  shape.ComputeBounds();
  // Can be 0 despite the runs, which were limited by the height alone.
  shape.m_area = RunShapeArea(shape.m_runs, image);
  return shape;
}

}  // namespace vesparol
