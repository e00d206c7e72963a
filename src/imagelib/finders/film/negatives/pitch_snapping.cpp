// A camera winds the film on by the same distance for every picture. So a regular sequence of
// nominal frames is slid along the column, with every likely gap, until it agrees best with the
// tops and bottoms that were seen. Each frame is given the nearest place in it. The frames that
// were cut well then settle the exact start and length, and the others move to their places.

#include "imagelib/finders/film/negatives/pitch_snapping.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/finders/film/negatives/side_tolerance.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {
namespace {

// Of the long side.
constexpr double kHeightTolerance = 0.05;
constexpr double kNarrowGap = 0.02;  // Also how far a frame may be off its place.
constexpr double kWidestGap = 0.1;

constexpr double kReach = 0.6;  // Of the short side: how far the sequence is slid either way.
constexpr double kLeastNominalShare = 0.499999;  // Of a column's frames.

// In pixels.
struct PitchLimits {
  explicit PitchLimits(const FrameFormat& format)
      : length(format.longSide),
        heights(SideTolerance::Around(length, kHeightTolerance)),
        narrowGap(RoundHalfAway(length * kNarrowGap)),
        widestGap(RoundHalfAway(length * kWidestGap)),
        reach(RoundHalfAway(format.shortSide * kReach)) {}

  int length;
  SideTolerance heights;
  int narrowGap;
  int widestGap;
  int reach;
};

// ---- The evidence.

enum class Mark : std::uint8_t { kUnmarked, kStart, kEnd };

// Where frames were seen to start and end. A position keeps the mark that was written last.
class MarkTable {
 public:
  explicit MarkTable(int imageHeight) : m_marks(imageHeight + 1, Mark::kUnmarked) {}

  int ImageHeight() const { return static_cast<int>(m_marks.size()) - 1; }

  void Add(Range rows) {
    Set(rows.start, Mark::kStart);
    Set(rows.end, Mark::kEnd);
  }

  // In ascending order.
  std::vector<int> PositionsOf(Mark mark) const {
    std::vector<int> positions;
    for (int y = 0; y <= ImageHeight(); ++y) {
      if (m_marks[y] == mark) positions.push_back(y);
    }
    return positions;
  }

 private:
  void Set(int y, Mark mark) {
    if (y >= 0 && y <= ImageHeight()) m_marks[y] = mark;
  }

  std::vector<Mark> m_marks;
};

int NearestMarkDistance(int y, std::span<const int> marks, int imageHeight) {
  if (marks.empty()) return imageHeight + 1;
  const auto below = std::ranges::lower_bound(marks, y);
  if (below == marks.begin()) return *below - y;
  const int toAbove = y - *std::prev(below);
  return below == marks.end() ? toAbove : std::min(toAbove, *below - y);
}

// One frame of a column.
struct ColumnMember {
  int frame = 0;
  Range rows;
  int place = 0;  // In the sequence, once there is one.
};

using Column = std::vector<ColumnMember>;

bool LooksLikeOneStrip(const Column& column, const FrameGrid& grid, const PitchLimits& limits) {
  if (column.size() < 2) return false;
  std::vector<int> gridRows;
  int nominalCount = 0;
  for (const ColumnMember& member : column) {
    gridRows.push_back(grid.rows.groupOf[member.frame]);
    if (limits.heights.Admits(member.rows.Length())) ++nominalCount;
  }
  std::ranges::sort(gridRows);
  return std::ranges::adjacent_find(gridRows) == gridRows.end() &&
         Share(nominalCount, std::ssize(column)) >= kLeastNominalShare;
}

Range SpanOf(const Column& column) {
  Range span = column.front().rows;
  for (const ColumnMember& member : column) {
    span = {std::min(span.start, member.rows.start), std::max(span.end, member.rows.end)};
  }
  return span;
}

// ---- The search.

struct FrameSequence {
  int start = 0;
  int length = 0;
  int pitch = 0;

  int Gap() const { return pitch - length; }
  Range Place(int place) const { return {start + place * pitch, start + place * pitch + length}; }
};

// Both included.
struct LikelyGaps {
  int least = 0;
  int most = 0;
};

LikelyGaps FindLikelyGaps(const Column& column, const PitchLimits& limits) {
  const std::int64_t count = std::ssize(column);
  const auto gapAtHeight = [&](int height) {
    return RoundHalfAway(Share(SpanOf(column).Length() - count * height, count - 1));
  };
  const int least = std::min(std::max(gapAtHeight(limits.heights.longest), 1), limits.narrowGap);
  return {least, std::min(std::max(gapAtHeight(limits.heights.shortest), least), limits.widestGap)};
}

// How far the ends of a sequence's frames are from the marks, in all.
class SequenceCost {
 public:
  SequenceCost(const MarkTable& marks, int columnBottom)
      : m_starts(marks.PositionsOf(Mark::kStart)),
        m_ends(marks.PositionsOf(Mark::kEnd)),
        m_imageHeight(marks.ImageHeight()),
        m_bottom(columnBottom) {}

  // A frame that lies mostly beyond the strip's end must not count. It matches nothing, and the
  // search would choose a wrong gap just to be rid of it.
  std::int64_t Of(const FrameSequence& sequence) const {
    std::int64_t cost = 0;
    int y = sequence.start;
    do {
      cost += NearestMarkDistance(y, m_starts, m_imageHeight);
      cost += NearestMarkDistance(y + sequence.length, m_ends, m_imageHeight);
      y += sequence.pitch;
    } while (y + sequence.length / 2 < m_bottom);
    return cost;
  }

 private:
  std::vector<int> m_starts;
  std::vector<int> m_ends;
  int m_imageHeight;
  int m_bottom;
};

// The cheapest, with the earliest start and then the narrowest gap on a tie.
std::optional<FrameSequence> SearchSequence(Range span, LikelyGaps gaps, const MarkTable& marks,
                                            std::int64_t rowCount, const PitchLimits& limits) {
  const SequenceCost costs(marks, span.end);
  const Range starts{std::max(span.start - limits.reach, 0),
                     std::min(span.start + limits.reach, marks.ImageHeight())};
  std::optional<FrameSequence> best;
  std::int64_t bestCost = 2 * rowCount * marks.ImageHeight();  // None that costs as much is taken.
  for (int start = starts.start; start < starts.end; ++start) {
    for (int gap = gaps.least; gap <= gaps.most; ++gap) {
      const FrameSequence sequence{start, limits.length, limits.length + gap};
      const std::int64_t cost = costs.Of(sequence);
      if (cost < bestCost) {
        best = sequence;
        bestCost = cost;
      }
    }
  }
  return best;
}

// ---- The places. Going by position rather than by count lets a strip lack a frame.

// In half pixels.
int CentreDistance(Range a, Range b) { return std::abs(a.start + a.end - b.start - b.end); }

// The earlier of two.
int NearestPlace(Range rows, const FrameSequence& sequence) {
  const Range first = sequence.Place(0);
  const int halfPixels = rows.start + rows.end - first.start - first.end;
  return std::max((halfPixels + sequence.pitch - 1) / (2 * sequence.pitch), 0);
}

// Of the members that share a place only the nearest is left, the first on a tie.
Column WithoutRivals(Column column, const FrameSequence& sequence) {
  std::ranges::stable_sort(column, {}, [&](const ColumnMember& member) {
    return std::pair(member.place, CentreDistance(member.rows, sequence.Place(member.place)));
  });
  const auto sharePlace = [](const ColumnMember& a, const ColumnMember& b) {
    return a.place == b.place;
  };
  column.erase(std::unique(column.begin(), column.end(), sharePlace), column.end());
  return column;
}

// The shortest of the commonest.
int CommonestHeight(const Column& column) {
  std::map<int, int> counts;
  for (const ColumnMember& member : column) ++counts[member.rows.Length()];
  return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })
      ->first;
}

// The rounded mean of the values that have most nearly as many above them as below.
int BalancedMedian(std::vector<int> values) {
  std::ranges::sort(values);
  const auto imbalance = [&](int value) {
    const auto [first, last] = std::equal_range(values.begin(), values.end(), value);
    return std::abs((values.end() - last) - (first - values.begin()));
  };
  const auto least = imbalance(std::ranges::min(values, {}, imbalance));
  std::int64_t sum = 0;
  std::int64_t count = 0;
  for (const int value : values) {
    if (imbalance(value) != least) continue;
    sum += value;
    ++count;
  }
  return static_cast<int>((sum + count / 2) / count);
}

// Cameras expose a little more than the nominal frame. The members that are at least nominal, and
// still leave a gap, say how much more and where the sequence starts. The pitch stays.
FrameSequence FitToWholeFrames(const FrameSequence& sequence, Column column, int leastGap) {
  std::erase_if(column, [&](const ColumnMember& member) {
    const int height = member.rows.Length();
    return height < sequence.length || height > sequence.pitch - leastGap;
  });
  if (column.empty()) return sequence;

  const int length = CommonestHeight(column);
  std::vector<int> impliedStarts;
  for (const ColumnMember& member : column) {
    const int byTop = member.rows.start - member.place * sequence.pitch;
    const int byBottom = member.rows.end - member.place * sequence.pitch - length;
    impliedStarts.push_back((byTop + byBottom + 1) / 2);
  }
  return {BalancedMedian(std::move(impliedStarts)), length, sequence.pitch};
}

// ---- The moves.

VardenmorStatus SetFrameRows(ShapeRecord& frame, Range rows, Size image) {
  const auto [left, right] = frame.m_box.Columns();
  std::optional<ShapeRecord> moved = ShapeFromOutline(
      Quadrilateral({left, rows.start}, {left, rows.end}, {right, rows.end}, {right, rows.start}),
      image);
  if (!moved) return VS_FAILED;
  frame.ReplaceShape(std::move(*moved));
  return VS_OK;
}

VardenmorStatus MoveToPlaces(Frames& frames, const Column& column, const FrameSequence& sequence,
                             int slack, Size image) {
  for (const ColumnMember& member : column) {
    const Range place = sequence.Place(member.place);
    const Range rows{std::max(place.start, 0), std::min(place.end, image.height)};
    const bool isInPlace = std::abs(rows.start - member.rows.start) <= slack &&
                           std::abs(rows.end - member.rows.end) <= slack;
    if (isInPlace || rows.IsEmpty()) continue;
    if (SetFrameRows(frames[member.frame], rows, image) != VS_OK) return VS_FAILED;
  }
  return VS_OK;
}

VardenmorStatus SnapColumn(Frames& frames, Column column, const MarkTable& marks,
                           std::int64_t rowCount, const PitchLimits& limits, Size image) {
  const LikelyGaps gaps = FindLikelyGaps(column, limits);
  const std::optional<FrameSequence> found =
      SearchSequence(SpanOf(column), gaps, marks, rowCount, limits);
  if (!found || found->Gap() <= gaps.least) return VS_OK;

  for (ColumnMember& member : column) member.place = NearestPlace(member.rows, *found);
  return MoveToPlaces(frames, WithoutRivals(column, *found),
                      FitToWholeFrames(*found, column, gaps.least), limits.narrowGap, image);
}

}  // namespace

VardenmorStatus SnapFramesToPitch(Frames& frames, const FrameGrid& grid, const FrameFormat& format,
                                  Size image) {
  const PitchLimits limits(format);
  const std::int64_t rowCount = std::ssize(grid.rows.bounds);
  MarkTable marks(image.height);  // Kept from column to column, since neighbours tend to be level.
  for (const std::vector<int>& members : grid.columns.Members()) {
    Column column;
    for (const int frame : members) column.push_back({frame, frames[frame].m_box.Rows()});
    for (const ColumnMember& member : column) marks.Add(member.rows);
    for (const Range rows : grid.rows.bounds) marks.Add(rows);

    if (!LooksLikeOneStrip(column, grid, limits)) continue;
    if (SnapColumn(frames, std::move(column), marks, rowCount, limits, image) != VS_OK) {
      return VS_FAILED;
    }
  }
  return VS_OK;
}

}  // namespace vesparol::imagelib
