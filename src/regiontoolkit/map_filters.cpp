#include "regiontoolkit/map_filters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "regiontoolkit/byte_words.h"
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
void CloseRowGaps(LabelMap& map, const Box& box, Label value, IsShort isShort) {
  for (int y = box.y0; y < box.y1; ++y) {
    std::uint8_t* const line = &map.At(box.x0, y);
    const int length = box.Width();
    int gapStart = kNone;
    for (int run = FindByte(line, 0, length, value); run < length;) {
      const Range gap{gapStart, run};
      if (gapStart != kNone && isShort(gap)) std::fill(line + gap.start, line + gap.end, value);
      gapStart = SkipByte(line, run, length, value);
      run = FindByte(line, gapStart, length, value);
    }
  }
}

// Every column at once, a row at a time, so that the map is read in the order it lies in memory.
// A column's gap starts below the last pixel of a run of the value and ends above the first of
// the next; filling it changes only rows already passed, and never the row above the one in hand
// where the next change is looked for, so each column closes exactly as alone.
template <typename IsShort>
void CloseColumnGaps(LabelMap& map, const Box& box, Label value, IsShort isShort) {
  const int width = box.Width();
  const std::ptrdiff_t stride = map.Width();
  std::vector<int> gapStarts(static_cast<std::size_t>(width), kNone);
  const auto changeAt = [&](std::uint8_t* pixel, bool holds, int column, int y) {
    if (!holds) {
      gapStarts[column] = y;
      return;
    }
    const int gapStart = gapStarts[column];
    if (gapStart == kNone || !isShort(Range{gapStart - box.y0, y - box.y0})) return;
    for (int row = gapStart; row < y; ++row) pixel[(row - y) * stride] = value;
  };
  for (int y = box.y0 + 1; y < box.y1; ++y) {
    std::uint8_t* const here = &map.At(box.x0, y);
    const std::uint8_t* const above = here - stride;
    int x = 0;
    for (; x + kWordBytes <= width; x += kWordBytes) {
      const ByteWord holds = BytesEqual(LoadWord(here + x), value);
      if (holds == BytesEqual(LoadWord(above + x), value)) continue;
      for (int i = x; i < x + kWordBytes; ++i) {
        if ((here[i] == value) != (above[i] == value)) changeAt(here + i, here[i] == value, i, y);
      }
    }
    for (; x < width; ++x) {
      if ((here[x] == value) != (above[x] == value)) changeAt(here + x, here[x] == value, x, y);
    }
  }
}

template <typename IsShort>
void CloseGaps(LabelMap& map, Axis axis, const Box& rect, Label value, IsShort isShort) {
  const Box box = Intersection(rect, map.Bounds());
  if (box.IsEmpty()) return;
  if (axis == Axis::kRows) {
    CloseRowGaps(map, box, value, isShort);
  } else {
    CloseColumnGaps(map, box, value, isShort);
  }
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
  for (int from = 0;;) {
    const int run = FindByte(row, from, length, kLabelForeground);
    const int past = SkipByte(row, run, length, kLabelForeground);
    if (past == length) return;
    row[past] = kLabelForeground;
    // The spreading pixel was the one before `past`; the next to look at lies a stride on.
    if (length - past <= kDilationStridePixels - 1) return;
    from = past + (kDilationStridePixels - 1);
  }
}

void SpreadRowBackwards(std::uint8_t* row, int length) {
  for (int from = length - 1;;) {
    const int run = FindByteBackwards(row, from, kLabelForeground);
    const int past = SkipByteBackwards(row, run, kLabelForeground);
    if (past < 0) return;
    row[past] = kLabelForeground;
    from = past - (kDilationStridePixels - 1);
    if (from < 0) return;
  }
}

constexpr auto kSkipAfterSpread = static_cast<std::uint8_t>(kDilationStridePixels - 1);

// Eight columns of SpreadColumns at once: the same choice for each byte, made with masks.
void SpreadEightColumns(const std::uint8_t* here, std::uint8_t* next, std::uint8_t* wait) {
  const ByteWord waiting = LoadWord(wait);
  const ByteWord nextRow = LoadWord(next);
  // Where the rows agree no run ends, and nothing waits, no column changes.
  if (waiting == 0 && LoadWord(here) == nextRow) return;
  const ByteWord spreads = ZeroBytes(waiting) & BytesEqual(LoadWord(here), kLabelForeground) &
                           ~BytesEqual(nextRow, kLabelForeground);
  StoreWord(next, (nextRow & ~spreads) | (spreads & Broadcast(kLabelForeground)));
  // A waiting count is at least one wherever it is not zero, so no byte borrows from the next.
  const ByteWord counted = waiting - (~ZeroBytes(waiting) & kEveryByteOne);
  StoreWord(wait, (spreads & Broadcast(kSkipAfterSpread)) | (~spreads & counted));
}

// Every column at once, a row at a time, so that the map is read in the order it lies in memory.
// Columns do not meet, so each still spreads down, then up, exactly as alone; `wait` holds how
// many more rows each column skips before it looks again.
void SpreadColumns(LabelMap& map) {
  const int width = map.Width();
  const int height = map.Height();
  if (width < 1 || height < 2) return;
  std::vector<std::uint8_t> wait(static_cast<std::size_t>(width), 0);
  const auto spreadRow = [&](const std::uint8_t* here, std::uint8_t* next) {
    int x = 0;
    for (; x + kWordBytes <= width; x += kWordBytes) {
      SpreadEightColumns(here + x, next + x, wait.data() + x);
    }
    for (; x < width; ++x) {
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
