#include "regiontoolkit/shape_counts.h"

#include <algorithm>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

// The pixels under a shape, split by whether they hold one value.
struct Tally {
  std::int64_t matching = 0;
  std::int64_t other = 0;
};

Tally TallyValue(const LabelMap& map, const RunShape& shape, Range rows, Label value) {
  Tally tally;
  ForEachRun(shape, map.BoundsOnRows(rows), [&](int y, Range run) {
    const std::int64_t matching = std::ranges::count(map.Row(y, run), value);
    tally.matching += matching;
    tally.other += run.Length() - matching;
  });
  return tally;
}

}  // namespace

std::int64_t CountRunShapeForeground(const LabelMap& map, const RunShape& shape, Range rows) {
  return TallyValue(map, shape, rows, kLabelForeground).matching;
}

std::int64_t CountRunShapeNonForeground(const LabelMap& map, const RunShape& shape, Range rows) {
  return TallyValue(map, shape, rows, kLabelForeground).other;
}

std::int64_t CountRunShapeValue(const LabelMap& map, BoxedRuns shape, Label value) {
  if (!BoxInsideBox(shape.box, map.Bounds())) return 0;
  return TallyValue(map, shape.runs, shape.box.Rows(), value).matching;
}

double RunShapeShareNotBackground(const LabelMap& map, const RunShape& shape, Range rows) {
  const Tally background = TallyValue(map, shape, rows, kLabelBackground);
  return Share(background.other, background.matching + background.other);
}

bool RunShapeHitsWindow(const Window& window, BoxedRuns shape) {
  const Box visible = Intersection(window.BoxInImage(), window.ImageSize().Bounds());
  bool hit = false;
  ForEachRun(shape.runs, Intersection(visible, shape.box), [&](int y, Range run) {
    for (int x = run.start; x < run.end && !hit; ++x) {
      hit = window.AtImage(x, y) == kLabelForeground;
    }
  });
  return hit;
}

bool RunShapeHasSetCode(const LabelMap& map, const RunShape& shape) {
  return TallyValue(map, shape, kAllRows, kSetCode).matching > 0;
}

LevelCounts CountRunShapeLevels(const ByteMap& plane, const RunShape& shape) {
  LevelCounts counts{};
  ForEachPixel(shape, plane.Bounds(), [&](int x, int y) { ++counts[plane.At(x, y)]; });
  return counts;
}

}  // namespace vesparol
