// The runs of a row are sorted and disjoint, so two rows are combined in one pass from left to
// right, at a cost that depends on the number of runs and not on the width of the image.

#include "regiontoolkit/shape_sets.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vesparol {
namespace {

using RowRuns = std::span<const Range>;

// Takes off the run that starts first. One of the two rows must have a run left.
Range TakeLeftmost(RowRuns& a, RowRuns& b) {
  RowRuns& row = b.empty() || (!a.empty() && a.front().start <= b.front().start) ? a : b;
  const Range run = row.front();
  row = row.subspan(1);
  return run;
}

// Appends the union of two rows, cut to the columns 0 to width - 1, as row y of `united`.
void MergeRowRuns(RunShape& united, int y, RowRuns a, RowRuns b, int width) {
  Range pending;
  while (!a.empty() || !b.empty()) {
    const Range run = TakeLeftmost(a, b);
    if (run.start > pending.end) {
      if (!pending.IsEmpty()) united.AppendRun(y, pending);
      pending.start = run.start;
    }
    pending.end = std::max(pending.end, std::min(run.end, width));
  }
  if (!pending.IsEmpty()) united.AppendRun(y, pending);
}

// Where common pixels are sought. The left sides of the boxes play no part.
Box SearchBox(BoxedRuns a, BoxedRuns b) {
  const Box common = Intersection(a.box, b.box);
  return {0, common.x1, std::max(common.y0, 0), common.y1};
}

// Calls visit(y, Range) for each stretch inside `clip` that both shapes cover.
template <typename Visit>
void ForEachCommonRun(const RunShape& a, const RunShape& b, const Box& clip, Visit visit) {
  const int top = std::max({clip.y0, a.Rows().start, b.Rows().start});
  const int bottom = std::min({clip.y1, a.Rows().end, b.Rows().end});
  for (int y = top; y < bottom; ++y) {
    RowRuns rowA = a.Row(y);
    RowRuns rowB = b.Row(y);
    while (!rowA.empty() && !rowB.empty()) {
      const Range common{std::max({rowA.front().start, rowB.front().start, clip.x0}),
                         std::min({rowA.front().end, rowB.front().end, clip.x1})};
      if (!common.IsEmpty()) visit(y, common);
      RowRuns& endsFirst = rowA.front().end < rowB.front().end ? rowA : rowB;
      endsFirst = endsFirst.subspan(1);
    }
  }
}

}  // namespace

RunShape UniteRunShapes(BoxedRuns a, BoxedRuns b, Size image) {
  const Range rows = Intersection(Union(a.box, b.box), image.Bounds()).Rows();
  RunShape united;
  for (int y = rows.start; y < rows.end; ++y) {
    MergeRowRuns(united, y, a.runs.Row(y), b.runs.Row(y), image.width);
  }
  return united;
}

bool UniteRecordRunShapes(ShapeRecord& target, BoxedRuns other, Size image) {
  RunShape united = UniteRunShapes(target, other, image);
  if (united.IsEmpty()) return false;
  target.m_runs = std::move(united);
  return true;
}

std::int64_t MeasureRunShapeOverlap(BoxedRuns a, BoxedRuns b) {
  std::int64_t count = 0;
  ForEachCommonRun(a.runs, b.runs, SearchBox(a, b), [&](int, Range run) { count += run.Length(); });
  return count;
}

std::int64_t CountSharedPixels(BoxedRuns a, BoxedRuns b) {
  return BoxesOverlap(a.box, b.box) ? MeasureRunShapeOverlap(a, b) : 0;
}

ShapeIntersection MeasureRunShapeIntersection(BoxedRuns a, BoxedRuns b, const LabelMap& map,
                                              Label value) {
  const Box clip = Intersection(SearchBox(a, b), map.Bounds());
  ShapeIntersection intersection;
  ForEachCommonRun(a.runs, b.runs, clip, [&](int y, Range run) {
    intersection.count += run.Length();
    intersection.differing += run.Length() - std::ranges::count(map.Row(y, run), value);
  });
  return intersection;
}

void EraseRunShapeIntersection(LabelMap& map, BoxedRuns a, BoxedRuns b) {
  const Box clip = Intersection(SearchBox(a, b), map.Bounds());
  ForEachCommonRun(a.runs, b.runs, clip,
                   [&](int y, Range run) { std::ranges::fill(map.Row(y, run), kLabelBackground); });
}

}  // namespace vesparol
