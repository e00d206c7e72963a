#include "regiontoolkit/map_filters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// A line spreads only where a run of foreground ends, and a spread skips the two pixels after
// it, so the scan can leap from one run end to the next: what lies between changes nothing.
void SpreadRowForwards(std::uint8_t* row, int length) {
  std::uint8_t* const end = row + length;
  for (std::uint8_t* from = row;;) {
    std::uint8_t* const run = std::find(from, end, kLabelForeground);
    std::uint8_t* const past =
        std::find_if(run, end, [](std::uint8_t pixel) { return pixel != kLabelForeground; });
    if (past == end) return;
    *past = kLabelForeground;
    // The spreading pixel was the one before `past`; the next to look at lies a stride on.
    if (end - past <= kDilationStridePixels - 1) return;
    from = past + (kDilationStridePixels - 1);
  }
}

void SpreadRowBackwards(std::uint8_t* row, int length) {
  for (int from = length - 1;;) {
    int run = from;
    while (run >= 0 && row[run] != kLabelForeground) --run;
    int past = run;
    while (past >= 0 && row[past] == kLabelForeground) --past;
    if (past < 0) return;
    row[past] = kLabelForeground;
    from = past - (kDilationStridePixels - 1);
    if (from < 0) return;
  }
}

// Every column at once, a row at a time, so that the map is read in the order it lies in memory.
// Columns do not meet, so each still spreads down, then up, exactly as alone; `wait` holds how
// many more rows each column skips before it looks again.
void SpreadColumns(LabelMap& map) {
  const int width = map.Width();
  const int height = map.Height();
  if (width < 1 || height < 2) return;
  constexpr auto kSkipAfterSpread = static_cast<std::uint8_t>(kDilationStridePixels - 1);
  std::vector<std::uint8_t> wait(static_cast<std::size_t>(width), 0);
  const auto spreadRow = [&](const std::uint8_t* here, std::uint8_t* next) {
    for (int x = 0; x < width; ++x) {
      if (wait[x] != 0) {
        --wait[x];
      } else if (here[x] == kLabelForeground && next[x] != kLabelForeground) {
        next[x] = kLabelForeground;
        wait[x] = kSkipAfterSpread;
      }
    }
  };
  for (int y = 0; y + 1 < height; ++y) spreadRow(&map.At(0, y), &map.At(0, y + 1));
  std::ranges::fill(wait, 0);
  for (int y = height - 1; y >= 1; --y) spreadRow(&map.At(0, y), &map.At(0, y - 1));
}

void Dilate(LabelMap& map, Axis axis) {
  if (axis == Axis::kColumns) {
    SpreadColumns(map);
    return;
  }
  for (int y = 0; y < map.Height(); ++y) {
    std::uint8_t* const row = map.Row(y).data();
    SpreadRowForwards(row, map.Width());
    SpreadRowBackwards(row, map.Width());
  }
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
