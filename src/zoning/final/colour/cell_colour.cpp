// The grid follows the region's mass rather than its box, so that a thin or ragged region still
// gets cells with pixels in them: the box is cut into column bands of equal mass, and each band
// into cells of equal mass. A cell is graded from the same three figures as a whole region, with
// grades for colour and for strong colour; the region is coloured when its cells say so, or when
// their mean channel differences lie far apart, which is what a region of gray and coloured parts
// shows. A cell that holds no pixel has no means and says nothing.

#include "zoning/final/colour/cell_colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "regiontoolkit/rounding.h"
#include "zoning/final/colour/colour_rules.h"

namespace vesparol::zoning {
namespace {

// Regions of this many square inches and less are not divided.
constexpr double kLeastSquareInches = 0.500001;
constexpr double kSquareInchesPerCell = 0.5;
constexpr double kLeastAspect = 0.000001;
constexpr int kLeastCells = 2;

// Grades of a cell.
constexpr int kCalmDeviation = 20;        // Below it.
constexpr int kColourDeviation = 45;      // Above it.
constexpr int kStrongDeviation = 60;      // At least.
constexpr int kGrayChannelGap = 15;       // Below it.
constexpr int kColourChannelGap = 30;     // Above it.
constexpr int kStrongChannelGap = 40;     // At least.
constexpr int kColourDifferenceGap = 42;  // At least.
constexpr int kStrongDifferenceGap = 56;  // At least.

// The verdict over the cells.
constexpr int kLeastColourCells = 2;
constexpr int kWideMeanSpread = 56;
constexpr int kPairMeanGap = 42;
constexpr int kLeastPairedCells = 2;

enum class CellGrade { kGray, kColour, kStrong };

CellGrade GradeCell(const ColourSpread& spread) {
  const int deviation = spread.largestDeviation;
  const int channelGap = spread.channelGap;
  const int differenceGap = spread.differenceGap;
  if (deviation < kCalmDeviation) {
    const bool colour = channelGap > kColourChannelGap && differenceGap >= kColourDifferenceGap;
    return colour ? CellGrade::kColour : CellGrade::kGray;
  }
  if (deviation > kColourDeviation) {
    return deviation >= kStrongDeviation ? CellGrade::kStrong : CellGrade::kColour;
  }
  if (channelGap < kGrayChannelGap) return CellGrade::kGray;
  if (channelGap > kColourChannelGap) {
    return channelGap >= kStrongChannelGap ? CellGrade::kStrong : CellGrade::kColour;
  }
  if (differenceGap < kColourDifferenceGap) return CellGrade::kGray;
  return differenceGap >= kStrongDifferenceGap ? CellGrade::kStrong : CellGrade::kColour;
}

// Cuts where the running mass reaches each quota, carrying what is left over; at most one cut a
// line, and missing cuts raised to the last one made.
std::vector<int> CutsByMass(std::span<const std::int64_t> mass, int count, std::int64_t quota) {
  std::vector<int> cuts(count, 0);
  int made = 0;
  std::int64_t sum = 0;
  for (int line = 0; line < std::ssize(mass); ++line) {
    sum += mass[line];
    if (sum < quota) continue;
    if (made < count) cuts[made++] = line;
    sum -= quota;
  }
  for (int i = 1; i < count; ++i) cuts[i] = std::max(cuts[i], cuts[i - 1]);
  return cuts;
}

// The rows and columns of one cell, in image coordinates; the last column is included.
struct CellSpan {
  Range rows;
  int firstColumn = 0;
  int lastColumn = 0;
};

struct Grid {
  std::vector<int> columnCuts;
  std::vector<std::vector<int>> rowCuts;

  int ColumnBands() const { return std::ssize(columnCuts) + 1; }
  int RowBands() const { return std::ssize(rowCuts.front()) + 1; }

  // Neighbouring cells of a row share their cut column.
  CellSpan Cell(const Box& box, int row, int column) const {
    const std::vector<int>& cuts = rowCuts[column];
    const int top = row == 0 ? box.y0 : box.y0 + cuts[row - 1];
    const int bottom = row == RowBands() - 1 ? box.y1 : box.y0 + cuts[row];
    const int first = column == 0 ? box.x0 : box.x0 + columnCuts[column - 1];
    const int last = column == ColumnBands() - 1 ? box.x1 - 1 : box.x0 + columnCuts[column];
    return {{top, bottom}, first, last};
  }
};

// Rows and columns of cells for about one cell per half square inch, shaped like the box, each
// side at most one less than the box's; nothing when that leaves fewer than two cells.
std::optional<Size> GridShape(const RegionRecord& region, int unit) {
  const double squareInches = static_cast<double>(region.m_area) / (double{1} * unit * unit);
  if (squareInches < kLeastSquareInches) return std::nullopt;
  const std::int64_t wanted = Truncate(squareInches / kSquareInchesPerCell) + std::int64_t{1};
  const int width = region.m_box.Width();
  const int height = region.m_box.Height();
  if (width < 1 || height < 1) return std::nullopt;
  const double aspect = static_cast<double>(width) / height;
  if (aspect < kLeastAspect) return std::nullopt;
  int rows = RoundHalfAway(std::sqrt(static_cast<double>(wanted) / aspect));
  if (rows < 1) return std::nullopt;
  int columns = std::max(RoundHalfAway(rows * aspect), 1);
  if (std::int64_t{rows} * columns < wanted) {
    ++rows;
    ++columns;
  }
  rows = std::min(rows, height - 1);
  columns = std::min(columns, width - 1);
  if (std::int64_t{rows} * columns < kLeastCells) return std::nullopt;
  return Size{columns, rows};
}

struct CellMeans {
  CellGrade grade = CellGrade::kGray;
  std::array<int, 3> differenceMeans{};
};

class CellHistograms {
 public:
  void AddRun(const std::array<ByteMap, 3>& planes, int y, Range run) {
    m_channels.AddRun(planes, y, run);
    m_differences.AddRun(planes, y, run);
    m_pixels += run.Length();
  }

  std::int64_t Pixels() const { return m_pixels; }

  ColourSpread Spread() const {
    ColourDifferenceHistograms differences{};
    m_differences.AddTo(differences);
    return MeasureColourSpread(m_channels.Means(m_pixels), differences, m_pixels);
  }

 private:
  ChannelSums m_channels;
  DifferenceCounter m_differences;
  std::int64_t m_pixels = 0;
};

// Runs cut to the cell; a span of a single pixel is left out. Nothing for a cell without pixels.
std::optional<CellMeans> MeasureCell(const ZoningState& state, const RegionRecord& region,
                                     const CellSpan& cell) {
  CellHistograms histograms;
  const int top = std::max(cell.rows.start, 0);
  const int bottom = std::min(cell.rows.end, state.Height());
  for (int y = top; y < bottom; ++y) {
    // The runs of a row are sorted and apart, so those that reach the cell follow one another.
    const std::span<const Range> runs = region.m_runs.Row(y);
    const auto reachingCell = std::ranges::upper_bound(runs, cell.firstColumn, {}, &Range::end);
    for (const Range& run : std::span(reachingCell, runs.end())) {
      if (run.start > cell.lastColumn) break;
      const int first = std::max({run.start, cell.firstColumn, 0});
      const int last = std::min({run.end - 1, cell.lastColumn, state.Width() - 1});
      if (last <= first) continue;
      histograms.AddRun(state.m_planes, y, {first, last + 1});
    }
  }
  if (histograms.Pixels() == 0) return std::nullopt;
  const ColourSpread spread = histograms.Spread();
  return CellMeans{GradeCell(spread), spread.differenceMeans};
}

// Some cell, after the first, lies far from an earlier one in one of the three means; a cell is
// far from some earlier one exactly when it is far from their smallest or their largest value.
int CountCellsFarFromEarlier(std::span<const CellMeans> cells) {
  std::array<int, 3> smallest = cells.front().differenceMeans;
  std::array<int, 3> largest = smallest;
  int far = 0;
  for (const CellMeans& cell : cells.subspan(1)) {
    bool isFar = false;
    for (int k = 0; k < 3; ++k) {
      const int mean = cell.differenceMeans[k];
      isFar = isFar || mean - smallest[k] >= kPairMeanGap || largest[k] - mean >= kPairMeanGap;
      smallest[k] = std::min(smallest[k], mean);
      largest[k] = std::max(largest[k], mean);
    }
    far += isFar;
  }
  return far;
}

bool CellsShowColour(std::span<const CellMeans> cells) {
  if (cells.empty()) return false;
  if (std::ranges::any_of(cells, [](const CellMeans& c) { return c.grade == CellGrade::kStrong; }))
    return true;
  const auto colour = std::ranges::count(cells, CellGrade::kColour, &CellMeans::grade);
  if (colour >= kLeastColourCells) return true;

  int widestRange = 0;
  int smallestOfAll = cells.front().differenceMeans[0];
  int largestOfAll = smallestOfAll;
  for (int k = 0; k < 3; ++k) {
    const auto [low, high] = std::ranges::minmax(
        cells, {}, [k](const CellMeans& cell) { return cell.differenceMeans[k]; });
    widestRange = std::max(widestRange, high.differenceMeans[k] - low.differenceMeans[k]);
    smallestOfAll = std::min(smallestOfAll, low.differenceMeans[k]);
    largestOfAll = std::max(largestOfAll, high.differenceMeans[k]);
  }
  if (widestRange >= kWideMeanSpread || largestOfAll - smallestOfAll >= kWideMeanSpread)
    return true;
  return widestRange >= kPairMeanGap && CountCellsFarFromEarlier(cells) >= kLeastPairedCells;
}

}  // namespace

std::vector<int> ColumnCutsByMass(const RegionRecord& region, int count) {
  const Box& box = region.m_box;
  if (count < 1 || box.Width() < 1 || box.Height() < 1 || count >= box.Width()) {
    return std::vector<int>(std::max(count, 0), 0);
  }
  const std::int64_t quota = RoundHalfAway(static_cast<double>(region.m_area) / (count + 1));
  if (quota < 1) return std::vector<int>(count, 0);
  std::vector<std::int64_t> mass(box.Width(), 0);
  ForEachRun(region.m_runs, box, [&](int, Range run) {
    for (int x = run.start; x < run.end; ++x) ++mass[x - box.x0];
  });
  return CutsByMass(mass, count, quota);
}

std::vector<std::vector<int>> RowCutsByMass(const RegionRecord& region, int count,
                                            std::span<const int> columnCuts) {
  const Box& box = region.m_box;
  const int bands = std::ssize(columnCuts) + 1;
  std::vector<std::vector<int>> cuts(bands, std::vector<int>(std::max(count, 0), 0));
  if (count < 1 || box.Width() < 1 || box.Height() < 1 || count >= box.Height()) return cuts;
  const std::int64_t quota = RoundHalfAway(static_cast<double>(region.m_area) /
                                           (static_cast<double>(bands) * (count + 1)));
  if (quota < 1) return cuts;
  for (int band = 0; band < bands; ++band) {
    const int left = band == 0 ? 0 : columnCuts[band - 1];
    const int right = band == bands - 1 ? box.Width() : columnCuts[band];
    const Box clip{box.x0 + left, box.x0 + right, box.y0, box.y1};
    std::vector<std::int64_t> mass(box.Height(), 0);
    if (!clip.IsEmpty()) {
      ForEachRun(region.m_runs, clip, [&](int y, Range run) { mass[y - box.y0] += run.Length(); });
    }
    cuts[band] = CutsByMass(mass, count, quota);
  }
  return cuts;
}

bool AnalyseRegionColour(const ZoningState& state, int regionIndex) {
  if (!state.IsColour() || !IsRegionIndex(state, regionIndex) || state.Unit() < 1) return false;
  const RegionRecord& region = state.m_regions[regionIndex];
  const std::optional<Size> shape = GridShape(region, state.Unit());
  if (!shape) return false;

  Grid grid;
  grid.columnCuts = ColumnCutsByMass(region, shape->width - 1);
  grid.rowCuts = RowCutsByMass(region, shape->height - 1, grid.columnCuts);
  std::vector<CellMeans> cells;
  for (int row = 0; row < grid.RowBands(); ++row) {
    for (int column = 0; column < grid.ColumnBands(); ++column) {
      const std::optional<CellMeans> cell =
          MeasureCell(state, region, grid.Cell(region.m_box, row, column));
      if (cell) cells.push_back(*cell);
    }
  }
  return CellsShowColour(cells);
}

}  // namespace vesparol::zoning
