#include "regiontoolkit/map_filters.h"

#include <algorithm>
#include <initializer_list>

#include "regiontoolkit/map_lines.h"
#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

constexpr double kScaledGapInches = 0.04;
constexpr double kScaledGapShareOfSide = 0.01;

// From a pixel that has just spread to the next one that may.
constexpr int kDilationStridePixels = 3;

// The two senses in which a run or a gap can be short.
auto AtMost(int limit) {
  return [limit](Range range) { return range.Length() <= limit; };
}
auto ShorterThan(int limit) {
  return [limit](Range range) { return range.Length() < limit; };
}

template <typename IsShort>
void CloseGaps(LabelMap& map, Axis axis, const Box& rect, Label value, IsShort isShort) {
  ForEachLine(map, axis, rect, [&](MapLine line) {
    int gapStart = kNone;
    ForEachRunOf(line, value, [&](Range run) {
      const Range gap{gapStart, run.start};
      if (gapStart != kNone && isShort(gap)) line.Fill(gap, value);
      gapStart = run.end;
    });
  });
}

template <typename IsShort>
void ReplaceShortRuns(LabelMap& map, Axis axis, const Box& rect, Label value, IsShort isShort) {
  ForEachLine(map, axis, rect, [&](MapLine line) {
    ForEachRunOf(line, kLabelForeground, [&](Range run) {
      if (isShort(run)) line.Fill(run, value);
    });
  });
}

int ScaledGapLimit(const Box& box, int dotsPerInch) {
  const int meanSide = (box.Width() + box.Height() + 1) / 2;
  return std::max({1, RoundHalfAway(dotsPerInch * kScaledGapInches),
                   RoundHalfAway(meanSide * kScaledGapShareOfSide)});
}

void FillSpan(MapLine line, Label value) {
  const int start = line.Skip(kLabelBackground);
  if (start == line.Length()) return;
  const int end = line.Length() - line.Reversed().Skip(kLabelBackground);
  for (int i = start; i < end; ++i) {
    if (line[i] == kLabelBackground) line[i] = value;
  }
}

void SpreadForwards(MapLine line) {
  for (int i = 0; i + 1 < line.Length();) {
    const bool spreads = line[i] == kLabelForeground && line[i + 1] != kLabelForeground;
    if (spreads) line[i + 1] = kLabelForeground;
    i += spreads ? kDilationStridePixels : 1;
  }
}

void Dilate(LabelMap& map, Axis axis) {
  ForEachLine(map, axis, map.Bounds(), [](MapLine line) {
    SpreadForwards(line);
    SpreadForwards(line.Reversed());
  });
}

// `step` leads from a pixel to the next of its line.
void MarkRunEndsAlong(Point step, LabelMap& marks, const LabelMap& source, Label value,
                      Label mark) {
  const auto holdsAnother = [&](int x, int y) {
    return x < source.Width() && y < source.Height() && source.At(x, y) != value;
  };
  const Box common = Intersection(marks.Bounds(), source.Bounds());
  for (int y = step.y; y < common.y1; ++y) {
    for (int x = step.x; x < common.x1; ++x) {
      if (source.At(x, y) != value) continue;
      if (holdsAnother(x - step.x, y - step.y) || holdsAnother(x + step.x, y + step.y)) {
        marks.At(x, y) = mark;
      }
    }
  }
}

}  // namespace

void CloseRowGaps(LabelMap& map, int limit) { CloseRowGapsInRect(map, map.Bounds(), limit); }

void CloseColumnGaps(LabelMap& map, int limit) { CloseColumnGapsInRect(map, map.Bounds(), limit); }

void CloseRowGapsInRect(LabelMap& map, const Box& rect, int limit) {
  CloseGaps(map, Axis::kRows, rect, kLabelForeground, AtMost(limit));
}

void CloseColumnGapsInRect(LabelMap& map, const Box& rect, int limit) {
  CloseGaps(map, Axis::kColumns, rect, kLabelForeground, AtMost(limit));
}

void CloseRowGapsScaled(LabelMap& map, const Box& rect, Label value, Resolution dpi) {
  const Box box = Intersection(rect, map.Bounds());
  if (box.IsEmpty()) return;
  CloseGaps(map, Axis::kRows, box, value, ShorterThan(ScaledGapLimit(box, dpi.x)));
  CloseGaps(map, Axis::kColumns, box, value, ShorterThan(ScaledGapLimit(box, dpi.y)));
}

void FillSpansInRect(LabelMap& map, const Box& rect, Label value) {
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    ForEachLine(map, axis, rect, [value](MapLine line) { FillSpan(line, value); });
  }
}

void DilateRows(LabelMap& map) { Dilate(map, Axis::kRows); }

void DilateColumns(LabelMap& map) { Dilate(map, Axis::kColumns); }

Box RemoveShortRunsInRect(LabelMap& map, const Box& rect, int rowLimit, int columnLimit) {
  ReplaceShortRuns(map, Axis::kRows, rect, kLabelBackground, ShorterThan(rowLimit));
  ReplaceShortRuns(map, Axis::kColumns, rect, kLabelBackground, ShorterThan(columnLimit));
  return Intersection(rect, map.Bounds());
}

void ReplaceShortRowRuns(LabelMap& map, Label value, int limit) {
  ReplaceShortRuns(map, Axis::kRows, map.Bounds(), value, ShorterThan(limit));
}

void ReplaceShortColumnRuns(LabelMap& map, Label value, int limit) {
  ReplaceShortRuns(map, Axis::kColumns, map.Bounds(), value, ShorterThan(limit));
}

void DropShortRuns(LabelMap& map, int limit) {
  ReplaceShortRuns(map, Axis::kRows, map.Bounds(), kLabelBackground, AtMost(limit));
  ReplaceShortRuns(map, Axis::kColumns, map.Bounds(), kLabelBackground, AtMost(limit));
}

void MarkValueRunEnds(LabelMap& marks, const LabelMap& source, Label value, Label mark) {
  MarkRunEndsAlong({1, 0}, marks, source, value, mark);
  MarkRunEndsAlong({0, 1}, marks, source, value, mark);
}

}  // namespace vesparol
