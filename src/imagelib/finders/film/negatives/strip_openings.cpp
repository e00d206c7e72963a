// The light along the image's four edges usually shows which way a strip runs: it crosses two
// opposite edges in their middles, between two edges of solid holder. Where the edges do not tell,
// the direction of the holder's unbroken bars does.

#include "imagelib/finders/film/negatives/strip_openings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// In long sides of a frame.
constexpr double kWidestOpening = 1.1;
constexpr int kLongEdge = 2;

constexpr double kUnbrokenBarShare = 0.975;  // Of a line across the whole image.

// The first and the last of the image's rows, or of its columns.
std::array<Box, 2> OutermostLines(Size image, Axis lines) {
  const auto [width, height] = image;
  if (lines == Axis::kRows) return {Box{0, width, 0, 1}, Box{0, width, height - 1, height}};
  return {Box{0, 1, 0, height}, Box{width - 1, width, 0, height}};
}

// The ascending positions along an edge at which it is not dark.
std::vector<int> LitPositions(const ByteMap& gray, const Box& edge, int darkLevel) {
  std::vector<int> positions;
  int position = 0;
  for (int y = edge.y0; y < edge.y1; ++y) {
    for (int x = edge.x0; x < edge.x1; ++x, ++position) {
      if (gray.At(x, y) >= darkLevel) positions.push_back(position);
    }
  }
  return positions;
}

bool IsOpeningOfOneStrip(Range lit, int edgeLength, const FrameFormat& format) {
  if (lit.Length() > RoundHalfAway(format.longSide * kWidestOpening)) return false;
  const int middle = edgeLength / 2;
  const bool isLongEdge = edgeLength > std::int64_t{kLongEdge} * format.longSide;
  return !isLongEdge || (lit.start <= middle && lit.end >= middle);
}

// What holds for two opposite edges.
struct EdgePair {
  bool bothDark = true;
  bool bothLit = true;  // Somewhere.
  bool bothOpen = true;
  bool bothMiddlesDark = true;
};

EdgePair ExamineEdges(const ByteMap& gray, Axis lines, int darkLevel, const FrameFormat& format) {
  const int length = lines == Axis::kRows ? gray.Width() : gray.Height();
  const auto isInMiddleHalf = [=](int at) { return at >= length / 4 && at < 3 * length / 4; };
  EdgePair pair;
  for (const Box& edge : OutermostLines(gray.Extent(), lines)) {
    const std::vector<int> lit = LitPositions(gray, edge, darkLevel);
    pair.bothDark &= lit.empty();
    pair.bothLit &= !lit.empty();
    pair.bothOpen &=
        !lit.empty() && IsOpeningOfOneStrip({lit.front(), lit.back() + 1}, length, format);
    pair.bothMiddlesDark &= std::ranges::none_of(lit, isInMiddleHalf);
  }
  return pair;
}

// The number of lines that are holder almost throughout, over the length of a line.
double UnbrokenBarScore(const std::vector<int>& holderCounts, int lineLength) {
  const int least = RoundHalfAway(lineLength * kUnbrokenBarShare);
  return Share(std::ranges::count_if(holderCounts, [=](int count) { return count >= least; }),
               lineLength);
}

Axis LinesAcrossTheBars(const LabelMap& holder) {
  std::vector<int> inRows(holder.Height());
  std::vector<int> inColumns(holder.Width());
  for (int y = 0; y < holder.Height(); ++y) {
    const auto row = holder.Row(y);
    int inRow = 0;
    for (int x = 0; x < std::ssize(row); ++x) {
      const int isHolder = row[x] == kLabelForeground ? 1 : 0;
      inRow += isHolder;
      inColumns[x] += isHolder;
    }
    inRows[y] = inRow;
  }
  const bool barsAreLevel =
      UnbrokenBarScore(inColumns, holder.Height()) <= UnbrokenBarScore(inRows, holder.Width());
  return barsAreLevel ? Axis::kColumns : Axis::kRows;
}

std::optional<Axis> LinesToSeal(const LabelMap& holder, const EdgePair& rows,
                                const EdgePair& columns) {
  if (rows.bothOpen && columns.bothMiddlesDark) return Axis::kRows;
  if (columns.bothOpen && rows.bothMiddlesDark) return Axis::kColumns;
  if ((rows.bothDark && columns.bothLit) || (columns.bothDark && rows.bothLit)) return std::nullopt;
  return LinesAcrossTheBars(holder);
}

}  // namespace

void SealStripOpenings(LabelMap& holder, const ByteMap& gray, int darkLevel,
                       const FrameFormat& format) {
  const std::optional<Axis> lines =
      LinesToSeal(holder, ExamineEdges(gray, Axis::kRows, darkLevel, format),
                  ExamineEdges(gray, Axis::kColumns, darkLevel, format));
  if (!lines) return;
  for (const Box& edge : OutermostLines(holder.Extent(), *lines)) {
    ReplaceValueInRect(holder, edge, kLabelBackground, kLabelForeground);
  }
}

}  // namespace vesparol::imagelib
