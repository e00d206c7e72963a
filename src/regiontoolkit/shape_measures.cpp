// Every measure is a sum over the runs inside some box, so none of them visits a pixel.

#include "regiontoolkit/shape_measures.h"

#include <algorithm>
#include <limits>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

// Every column of these rows. No map has a row above 0.
Box WholeRows(Range rows) {
  using Limits = std::numeric_limits<int>;
  return {Limits::min(), Limits::max(), std::max(rows.start, 0), rows.end};
}

std::int64_t AreaInside(const RunShape& shape, const Box& clip) {
  std::int64_t area = 0;
  ForEachRun(shape, clip, [&](int, Range run) { area += run.Length(); });
  return area;
}

}  // namespace

std::int64_t RunShapeArea(const RunShape& shape, Size image) {
  return AreaInside(shape, image.Bounds());
}

std::int64_t RunShapeAreaInRows(const RunShape& shape, Size image, Range rows) {
  return AreaInside(shape, Intersection(WholeRows(rows), image.Bounds()));
}

std::int64_t RunShapeAreaInRows(const RunShape& shape, Range rows) {
  return AreaInside(shape, WholeRows(rows));
}

RealPoint RunShapeCentroid(const RunShape& shape, Range rows) {
  std::int64_t area = 0;
  std::int64_t columnSum = 0;
  std::int64_t rowSum = 0;
  ForEachRun(shape, WholeRows(rows), [&](int y, Range run) {
    const std::int64_t length = run.Length();
    area += length;
    columnSum += length * run.start + length * (length - 1) / 2;
    rowSum += length * y;
  });
  if (area < 1) return {};
  return {Share(columnSum, area) + 0.5, Share(rowSum, area) + 0.5};
}

double RunShapeShareInRect(const RunShape& shape, const Box& rect, Range rows) {
  return Share(AreaInside(shape, Intersection(WholeRows(rows), rect)),
               RunShapeAreaInRows(shape, rows));
}

}  // namespace vesparol
