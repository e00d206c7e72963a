#include "regiontoolkit/map_filters.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "regiontoolkit/byte_masks.h"
#include "regiontoolkit/byte_words.h"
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

// The stretches of a line that a filter rewrites: maximal runs of pixels that hold `label`, or
// with `others`, that hold any other label. One that touches an end of the line counts only where
// that end is allowed.
struct Segments {
  Label label;
  bool others;
  bool fromLineStart;
  bool toLineEnd;
};

// Gaps in `value` between two of its pixels.
Segments GapsBetween(Label value) {
  return {.label = value, .others = true, .fromLineStart = false, .toLineEnd = false};
}

// Every run of `value`, at the ends of the line too.
Segments RunsOf(Label value) {
  return {.label = value, .others = false, .fromLineStart = true, .toLineEnd = true};
}

constexpr auto kAnyLength = [](Range) { return true; };

// Bit i set for each pixel of the line's block from `from` that belongs to a segment.
ByteMask SegmentMask(const std::uint8_t* line, int from, int length, Segments segments) {
  const ByteMask others = segments.others ? LowBits(std::min(kMaskBytes, length - from)) : 0;
  return LineBlockEqualMask(line, from, length, segments.label) ^ others;
}

// A line's segment from `segment.start`, kNone for one that does not count, up to the pixel where
// it ends. `first` is the line's first pixel and `step` leads to the next.
template <typename IsShort>
void EndSegment(std::uint8_t* first, std::ptrdiff_t step, Range segment, Label fill,
                IsShort isShort) {
  if (segment.start == kNone || !isShort(segment)) return;
  for (int i = segment.start; i < segment.end; ++i) first[i * step] = fill;
}

// A segment starts at each pixel in it whose left neighbour is not, and ends at each pixel out of
// it whose left neighbour is in: the bits where the mask differs from itself shifted by a pixel.
// Before the line lies a pixel in a segment when one that touches the start does not count, so
// that no segment is seen to start there.
template <typename IsShort>
void FillShortRowSegments(std::uint8_t* line, int length, Segments segments, Label fill,
                          IsShort isShort) {
  ByteMask inBefore = segments.fromLineStart ? 0 : 1;
  int start = kNone;
  for (int x = 0; x < length; x += kMaskBytes) {
    const int count = std::min(kMaskBytes, length - x);
    const ByteMask in = SegmentMask(line, x, length, segments);
    const ByteMask changes = (in ^ ((in << 1) | inBefore)) & LowBits(count);
    ForEachBit(changes, [&](int bit) {
      if ((in >> bit & 1) != 0) {
        start = x + bit;
      } else {
        EndSegment(line, 1, {start, x + bit}, fill, isShort);
      }
    });
    inBefore = in >> (count - 1) & 1;
  }
  if (inBefore != 0 && segments.toLineEnd) EndSegment(line, 1, {start, length}, fill, isShort);
}

// Every column at once, a row at a time, so that the map is read in the order it lies in memory.
// A column's segment starts in the row where its pixel enters a segment and ends where the pixel
// leaves it. Filling a segment rewrites only that column's rows above the one in hand, which no
// later comparison reads, so each column comes out exactly as it would alone.
template <typename IsShort>
void FillShortColumnSegments(LabelMap& map, const Box& box, Segments segments, Label fill,
                             IsShort isShort) {
  const int width = box.Width();
  const int height = box.Height();
  const std::ptrdiff_t stride = map.Width();
  std::uint8_t* const origin = &map.At(box.x0, box.y0);
  const int blocks = (width + kMaskBytes - 1) / kMaskBytes;
  const auto forEachInSegment = [&](int y, auto visit) {
    for (int block = 0; block < blocks; ++block) {
      const ByteMask in = SegmentMask(origin + y * stride, block * kMaskBytes, width, segments);
      ForEachBit(in, [&](int bit) { visit(block * kMaskBytes + bit); });
    }
  };
  // The row where each column's segment began.
  std::vector<int> starts(static_cast<std::size_t>(width), kNone);
  if (segments.fromLineStart) forEachInSegment(0, [&](int x) { starts[x] = 0; });
  // A pixel enters or leaves a segment where it holds the label and the one above does not, or
  // the other way round, whichever side of the label the segments lie on.
  const auto equalAt = [&](int y, int block) {
    return LineBlockEqualMask(origin + y * stride, block * kMaskBytes, width, segments.label);
  };
  std::vector<ByteMask> above(static_cast<std::size_t>(blocks));
  for (int block = 0; block < blocks; ++block) above[block] = equalAt(0, block);
  for (int y = 1; y < height; ++y) {
    for (int block = 0; block < blocks; ++block) {
      const ByteMask equal = equalAt(y, block);
      const ByteMask changes = equal ^ above[block];
      if (changes == 0) continue;
      above[block] = equal;
      ForEachBit(changes, [&](int bit) {
        const int x = block * kMaskBytes + bit;
        if (((equal >> bit & 1) != 0) != segments.others) {
          starts[x] = y;
        } else {
          EndSegment(origin + x, stride, {starts[x], y}, fill, isShort);
        }
      });
    }
  }
  if (!segments.toLineEnd) return;
  forEachInSegment(height - 1, [&](int x) {
    EndSegment(origin + x, stride, {starts[x], height}, fill, isShort);
  });
}

template <typename IsShort>
void FillShortSegments(LabelMap& map, Axis axis, const Box& rect, Segments segments, Label fill,
                       IsShort isShort) {
  const Box box = Intersection(rect, map.Bounds());
  if (box.IsEmpty()) return;
  if (axis == Axis::kColumns) {
    FillShortColumnSegments(map, box, segments, fill, isShort);
    return;
  }
  for (int y = box.y0; y < box.y1; ++y) {
    FillShortRowSegments(&map.At(box.x0, y), box.Width(), segments, fill, isShort);
  }
}

template <typename IsShort>
void CloseGaps(LabelMap& map, Axis axis, const Box& rect, Label value, IsShort isShort) {
  FillShortSegments(map, axis, rect, GapsBetween(value), value, isShort);
}

template <typename IsShort>
void ReplaceShortRuns(LabelMap& map, Axis axis, const Box& rect, Label value, IsShort isShort) {
  FillShortSegments(map, axis, rect, RunsOf(kLabelForeground), value, isShort);
}

int ScaledGapLimit(const Box& box, int dotsPerInch) {
  const int meanSide = (box.Width() + box.Height() + 1) / 2;
  return std::max({1, RoundHalfAway(dotsPerInch * kScaledGapInches),
                   RoundHalfAway(meanSide * kScaledGapShareOfSide)});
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
  // The background between the outermost other pixels is the background that touches neither end.
  Segments innerBackground = RunsOf(kLabelBackground);
  innerBackground.fromLineStart = innerBackground.toLineEnd = false;
  for (const Axis axis : {Axis::kRows, Axis::kColumns}) {
    FillShortSegments(map, axis, rect, innerBackground, value, kAnyLength);
  }
}

void CloseGapsAfterRuns(LabelMap& map, int rowLimit, int columnLimit, Label fill,
                        GapAtLineEnd atLineEnd) {
  Segments gaps = GapsBetween(kLabelForeground);
  gaps.toLineEnd = atLineEnd == GapAtLineEnd::kClose;
  FillShortSegments(map, Axis::kRows, map.Bounds(), gaps, fill, AtMost(rowLimit));
  FillShortSegments(map, Axis::kColumns, map.Bounds(), gaps, fill, AtMost(columnLimit));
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
