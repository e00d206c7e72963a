// One region in the four forms that the analysis uses. The records of both libraries build on it.

#pragma once

#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"

namespace vesparol {

// The four are separate on purpose: some steps refresh one and leave the others as they were.
struct ShapeRecord {
  OutlinePolygon m_outline;
  RunShape m_runs;
  Box m_box;
  std::int64_t m_area = 0;

  // The box, from the outline. Does nothing without one.
  void ComputeBounds();

  // Replaces these four fields of a derived record and keeps its others.
  void ReplaceShape(ShapeRecord shape);

  // Moves outline, runs and box. Exact for traced outlines; sloped edges round differently in
  // row 0, so scan-convert those again instead.
  void Translate(Point by);

  bool HasRectangleOutline() const { return std::ssize(m_outline) == kRectangleVertexCount; }
};

// Scan-converts the outline and measures it; the area is that inside the image. Nothing when the
// outline crosses no row of the image.
std::optional<ShapeRecord> ShapeFromOutline(OutlinePolygon outline, Size image);

// What the routines on two shapes take: a record as it is, or {runs, box}. They go by the box they
// are given, which need not be the extent of the runs.
struct BoxedRuns {
  BoxedRuns(const RunShape& shapeRuns, const Box& shapeBox) : runs(shapeRuns), box(shapeBox) {}
  BoxedRuns(const ShapeRecord& record) : runs(record.m_runs), box(record.m_box) {}

  const RunShape& runs;
  Box box;
};

}  // namespace vesparol
