// All three tests compare the sorted runs of two rows and never look at a map. The column after a
// run's end counts as part of it, so runs that abut, or meet at a corner, are in contact.

#include "regiontoolkit/adjacency.h"

#include <algorithm>
#include <span>
#include <vector>

#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

using RowRuns = std::span<const Range>;

// Some run of one row is at most `tolerance` columns from some run of the other.
bool RowsAreNear(RowRuns a, RowRuns b, int tolerance) {
  while (!a.empty() && !b.empty()) {
    if (a.front().end < b.front().start - tolerance) {
      a = a.subspan(1);
    } else if (b.front().end < a.front().start - tolerance) {
      b = b.subspan(1);
    } else {
      return true;
    }
  }
  return false;
}

struct Contact {
  int examinedRows = 0;
  int touchingRows = 0;
};

Contact MeasureContact(BoxedRuns a, BoxedRuns b, int tolerance) {
  const bool aIsShorter = a.box.Height() <= b.box.Height();
  const BoxedRuns& shorter = aIsShorter ? a : b;
  const BoxedRuns& taller = aIsShorter ? b : a;

  Contact contact;
  const auto compare = [&](int shorterRow, int tallerRow) {
    ++contact.examinedRows;
    if (RowsAreNear(shorter.runs.Row(shorterRow), taller.runs.Row(tallerRow), tolerance)) {
      ++contact.touchingRows;
    }
  };
  const Range rows = shorter.box.Rows();
  if (rows.start >= 1) compare(rows.start, rows.start - 1);
  for (int y = rows.start; y < rows.end; ++y) compare(y, y);
  if (rows.end < taller.box.y1) compare(rows.end - 1, rows.end);
  return contact;
}

// Sticking out on both sides is holding the other run, not crossing it.
bool SticksOutOf(Range run, Range other) {
  const bool holds = run.start <= other.start && run.end >= other.end;
  return !holds && (run.start < other.start || run.end > other.end);
}

bool RowsCross(RowRuns a, RowRuns b) {
  for (const Range& runA : a) {
    while (!b.empty() && b.front().end < runA.start) b = b.subspan(1);
    for (const Range& runB : b) {
      if (runB.start > runA.end) break;
      if (SticksOutOf(runB, runA)) return true;
    }
  }
  return false;
}

bool CrossesSideways(BoxedRuns a, BoxedRuns b) {
  const Range rows = Intersection(a.box, b.box).Rows();
  for (int y = rows.start; y < rows.end; ++y) {
    if (RowsCross(a.runs.Row(y), b.runs.Row(y))) return true;
  }
  return false;
}

// For each column of `clip`, the rows from the shape's first pixel to its last; empty without one.
std::vector<Range> ColumnExtents(const RunShape& shape, const Box& clip) {
  std::vector<Range> extents(clip.Width());
  ForEachPixel(shape, clip, [&](int x, int y) {
    Range& extent = extents[x - clip.x0];
    extent = {extent.IsEmpty() ? y : extent.start, y + 1};
  });
  return extents;
}

bool ReachesColumn(BoxedRuns shape, int x, int y) {
  if (y < 0 || y >= shape.box.y1) return false;
  return std::ranges::any_of(shape.runs.Row(y),
                             [x](Range run) { return run.start <= x && x <= run.end; });
}

// In some common column, `a` lies directly above or below `b`.
bool CrossesVertically(BoxedRuns a, BoxedRuns b) {
  const Range columns = Intersection(a.box, b.box).Columns();
  if (columns.IsEmpty()) return false;
  const std::vector<Range> extents =
      ColumnExtents(b.runs, {columns.start, columns.end, b.box.y0, b.box.y1});
  for (int x = columns.start; x < columns.end; ++x) {
    const Range rows = extents[x - columns.start];
    if (rows.IsEmpty()) continue;
    // Both guards set a row against a column, so the answer depends on where the pair lies.
    if (rows.start > a.box.x0 && ReachesColumn(a, x, rows.start - 1)) return true;
    if (rows.end < b.box.x1 && ReachesColumn(a, x, rows.end)) return true;
  }
  return false;
}

}  // namespace

bool RunShapesTouch(BoxedRuns a, BoxedRuns b, int tolerance) {
  return MeasureContact(a, b, tolerance).touchingRows > 0;
}

double CountTouchingRows(BoxedRuns a, BoxedRuns b) {
  const Contact contact = MeasureContact(a, b, 0);
  return Share(contact.touchingRows, contact.examinedRows);
}

bool RunShapesCross(BoxedRuns a, BoxedRuns b) {
  return CrossesSideways(a, b) || CrossesVertically(a, b);
}

}  // namespace vesparol
