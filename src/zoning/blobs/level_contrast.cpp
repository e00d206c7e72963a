// A background shows itself at its rim: just inside the outline lies its own level, just outside
// one other level, the one it sits on. Content that happens to be flat has a ragged rim with other
// levels on both sides. Bands of growing width are laid along the outline, and the rings between
// them are measured too, so that a thin halo along the edge does not hide a clean rim further in.
// The run ends per side pixel of the box tell a ragged outline from a convex one.

#include "zoning/blobs/level_contrast.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <numeric>

#include "regiontoolkit/scan_conversion.h"
#include "zoning/blobs/blob_runs.h"
#include "zoning/blobs/byte_search.h"

namespace vesparol::zoning {
namespace {

constexpr int kLeastBandStep = 2;
constexpr int kMostRounds = 3;

// The level index of a byte of the extraction's level map, kNone for a byte that is none. Level
// L is the code 256 >> L, whose one bit lies 8 - L places up.
static_assert(kLevelBinCount == 9, "a level for each bit of a code");
int LevelOfCode(std::uint8_t code) {
  if (code == 0) return 0;
  if (!std::has_single_bit(code)) return kNone;
  return 8 - std::countr_zero(code);
}

void CountLevel(LevelHistogram& histogram, std::uint8_t code) {
  const int level = LevelOfCode(code);
  if (level != kNone) ++histogram[level];
}

void CountColumnLevels(LevelHistogram& histogram, const ByteMap& levelMap, int x, Range rows) {
  if (x < 0 || x >= levelMap.Width()) return;
  const int end = std::min(rows.end, levelMap.Height());
  for (int y = std::max(rows.start, 0); y < end; ++y) CountLevel(histogram, levelMap.At(x, y));
}

// From the start of a line's first run to the end of its last.
struct LineBounds {
  int first = 0;
  int last = 0;
};

std::optional<LineBounds> BoundsOfLine(const RunShape& shape, int line) {
  const std::span<const Range> runs = shape.Row(line);
  if (runs.empty()) return std::nullopt;
  return LineBounds{runs.front().start, runs.back().end};
}

std::int64_t Total(const LevelHistogram& histogram) {
  return std::accumulate(histogram.begin(), histogram.end(), std::int64_t{0});
}

// A ring between two bands can lose columns near the box's sides, so its sum may be negative.
double Quotient(std::int64_t part, std::int64_t whole) {
  return whole != 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

double BinShare(const LevelHistogram& histogram, int level) {
  return Quotient(histogram[level], Total(histogram));
}

double MainBinShare(const LevelHistogram& histogram) {
  return Quotient(*std::ranges::max_element(histogram), Total(histogram));
}

LevelHistogram Ring(const LevelHistogram& band, const LevelHistogram& inner) {
  LevelHistogram ring{};
  for (int level = 0; level < kLevelBinCount; ++level) ring[level] = band[level] - inner[level];
  return ring;
}

bool IsLevelOf(int level, int levelCount) { return level >= 0 && level <= levelCount; }

// The span histogram that both share measures count: each row of the box from its first bound to
// its last, gaps included.
std::optional<LevelHistogram> RowSpanLevels(BlobRecord& blob, const ByteMap& levelMap) {
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  LevelHistogram histogram{};
  const Box& box = blob.m_box;
  const int bottom = std::min(box.y1, levelMap.Height());
  for (int y = std::max(box.y0, 0); y < bottom; ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(blob.m_runs, y);
    if (!bounds) continue;
    const Range span{std::max(bounds->first, box.x0), std::min(bounds->last, box.x1)};
    CountRowLevels(histogram, levelMap, y, span);
  }
  return histogram;
}

int BandStep(const CellGrid& grid) {
  return std::max((grid.m_cellWidth + grid.m_cellHeight + 1) / 2, kLeastBandStep);
}

// As many widths as fit in half the box twice over on both axes, the first always.
int BandRounds(int step, const Box& box) {
  for (int rounds = kMostRounds; rounds > 1; --rounds) {
    if (rounds * step < box.Width() / 2 && rounds * step < box.Height() / 2) return rounds;
  }
  return 1;
}

struct BandShapes {
  const RunShape& rows;
  const RunShape& columns;
};

double InnerShare(BandShapes shapes, const BlobRecord& blob, const ByteMap& levelMap, int binCount,
                  int step, int rounds) {
  double share = 0;
  LevelHistogram previous{};
  for (int round = 1; round <= rounds; ++round) {
    const LevelHistogram band = InnerBandLevelHistogram(shapes.rows, shapes.columns, blob.m_box,
                                                        levelMap, binCount, round * step);
    const LevelHistogram ring = Ring(band, previous);
    share = std::max({share, BinShare(band, blob.m_level), BinShare(ring, blob.m_level)});
    previous = band;
  }
  return share;
}

double OuterShare(BandShapes shapes, const ByteMap& levelMap, int binCount, int step, int rounds) {
  double share = 0;
  LevelHistogram previous{};
  for (int round = 1; round <= rounds; ++round) {
    const LevelHistogram band =
        OuterBandLevelHistogram(shapes.rows, shapes.columns, levelMap, binCount, round * step);
    const LevelHistogram ring = Ring(band, previous);
    share = std::max({share, MainBinShare(band), MainBinShare(ring)});
    previous = band;
  }
  return share;
}

double RunComplexity(const RunShape& rows, const RunShape& columns, const Box& box) {
  double complexity = 0;
  if (box.Width() >= 1 && box.Height() >= 1) {
    const int boundCount = 2 * rows.RunCount() + 2 * columns.RunCount();
    complexity = static_cast<double>(boundCount) / (2.0 * (box.Width() + box.Height()));
  }
  return std::max(complexity, 1.0);
}

}  // namespace

void CountRowLevels(LevelHistogram& histogram, const ByteMap& levelMap, int y, Range columns) {
  if (y < 0 || y >= levelMap.Height()) return;
  // The map's rows are long runs of one code, each counted in one step.
  const std::uint8_t* const row = levelMap.Row(y).data();
  const int end = std::min(columns.end, levelMap.Width());
  for (int x = std::max(columns.start, 0); x < end;) {
    const int runEnd = SkipByteInBlocks(row, x, end, row[x]);
    const int level = LevelOfCode(row[x]);
    if (level != kNone) histogram[level] += runEnd - x;
    x = runEnd;
  }
}

LevelHistogram InnerBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const Box& box, const ByteMap& levelMap, int binCount,
                                       int bandWidth) {
  LevelHistogram histogram{};
  if (binCount != kLevelBinCount) return histogram;
  for (int y = box.y0; y < box.y1; ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(rows, y);
    if (!bounds) continue;
    const int f = bounds->first;
    const int l = bounds->last;
    CountRowLevels(histogram, levelMap, y, {std::max(f, box.x0), std::min(f + bandWidth, box.x1)});
    CountRowLevels(histogram, levelMap, y, {std::max(l - bandWidth, box.x0), std::min(l, box.x1)});
  }
  // The corners were counted with the rows.
  for (int x = box.x0 + bandWidth; x < box.x1 - bandWidth; ++x) {
    const std::optional<LineBounds> bounds = BoundsOfLine(columns, x);
    if (!bounds) continue;
    const int f = bounds->first;
    const int l = bounds->last;
    CountColumnLevels(histogram, levelMap, x,
                      {std::max(f, box.y0), std::min(f + bandWidth, box.y1)});
    CountColumnLevels(histogram, levelMap, x,
                      {std::max(l - bandWidth, box.y0), std::min(l, box.y1)});
  }
  return histogram;
}

LevelHistogram OuterBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const ByteMap& levelMap, int binCount, int bandWidth) {
  LevelHistogram histogram{};
  if (binCount != kLevelBinCount) return histogram;
  for (int y = 0; y < levelMap.Height(); ++y) {
    const std::optional<LineBounds> bounds = BoundsOfLine(rows, y);
    if (!bounds) continue;
    CountRowLevels(histogram, levelMap, y, {bounds->first - bandWidth, bounds->first});
    CountRowLevels(histogram, levelMap, y, {bounds->last, bounds->last + bandWidth});
  }
  for (int x = 0; x < levelMap.Width(); ++x) {
    const std::optional<LineBounds> bounds = BoundsOfLine(columns, x);
    if (!bounds) continue;
    CountColumnLevels(histogram, levelMap, x, {bounds->first - bandWidth, bounds->first});
    CountColumnLevels(histogram, levelMap, x, {bounds->last, bounds->last + bandWidth});
  }
  return histogram;
}

std::optional<BorderContrast> MeasureBlobBorderContrast(BlobRecord& blob, const ByteMap& levelMap,
                                                        int levelCount, const CellGrid& grid) {
  if (levelCount + 1 < 2 || !IsLevelOf(blob.m_level, levelCount)) return BorderContrast{};
  blob.m_runs = ScanConvertPolygon(blob.m_outline, levelMap.Height());
  const RunShape columns = ScanConvertColumns(blob.m_outline, levelMap.Width());
  if (blob.m_runs.IsEmpty() || columns.IsEmpty()) return std::nullopt;

  const int binCount = levelCount + 1;
  const int step = BandStep(grid);
  const int rounds = BandRounds(step, blob.m_box);
  const BandShapes shapes{blob.m_runs, columns};
  return BorderContrast{.innerShare = InnerShare(shapes, blob, levelMap, binCount, step, rounds),
                        .outerShare = OuterShare(shapes, levelMap, binCount, step, rounds),
                        .runComplexity = RunComplexity(blob.m_runs, columns, blob.m_box)};
}

std::optional<double> MeasureBlobOwnLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                               int levelCount) {
  if (levelCount + 1 < 2 || !IsLevelOf(blob.m_level, levelCount)) return 0.0;
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  if (levelCount + 1 != kLevelBinCount) return 0.0;
  const std::optional<LevelHistogram> spans = RowSpanLevels(blob, levelMap);
  if (!spans) return std::nullopt;
  return BinShare(*spans, blob.m_level);
}

std::optional<double> MeasureBlobLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                            int levelCount, int excluded, int counted) {
  if (levelCount + 1 < 2 || !IsLevelOf(excluded, levelCount) || !IsLevelOf(counted, levelCount)) {
    return 0.0;
  }
  if (!EnsureBlobRuns(blob, levelMap.Height())) return std::nullopt;
  if (levelCount + 1 != kLevelBinCount) return 0.0;
  const std::optional<LevelHistogram> spans = RowSpanLevels(blob, levelMap);
  if (!spans) return std::nullopt;
  return Share((*spans)[counted], Total(*spans) - (*spans)[excluded]);
}

}  // namespace vesparol::zoning
