// The strips of a holder lie side by side with their frames level, so the frames form a grid. It is
// built from all of them, and then tells each frame its row and column, however badly that one was
// cut. Only strips that run from top to bottom get an evenly spaced grid.

#include "imagelib/finders/film/negatives/frame_grid.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <span>
#include <vector>

#include "imagelib/finders/film/negatives/interval_groups.h"
#include "imagelib/finders/film/negatives/pitch_snapping.h"
#include "imagelib/finders/film/negatives/side_tolerance.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kSideTolerance = 0.1;  // Of the nominal side.
constexpr int kLeastRowsForPitch = 3;

struct FrameExtents {
  std::vector<Range> columns;
  std::vector<Range> rows;
};

FrameExtents ExtentsOf(const Frames& frames) {
  FrameExtents extents;
  for (const ShapeRecord& frame : frames) {
    extents.columns.push_back(frame.m_box.Columns());
    extents.rows.push_back(frame.m_box.Rows());
  }
  return extents;
}

// How many more of them are long sides than short sides.
std::ptrdiff_t LongSideMajority(std::span<const Range> extents, const FrameFormat& format) {
  const auto countNear = [&](int side) {
    const SideTolerance lengths = SideTolerance::Around(side, kSideTolerance);
    return std::ranges::count_if(extents,
                                 [=](Range each) { return lengths.Admits(each.Length()); });
  };
  return countNear(format.longSide) - countNear(format.shortSide);
}

bool AgreeOnOrientation(const FrameExtents& extents, const FrameFormat& format) {
  const std::ptrdiff_t wide = LongSideMajority(extents.columns, format);
  const std::ptrdiff_t tall = LongSideMajority(extents.rows, format);
  return (wide > 0 && tall < 0) || (wide < 0 && tall > 0);
}

bool ArePortrait(const FrameExtents& extents, const FrameFormat& format) {
  const int width = MedianExtent(extents.columns);
  return width <= MedianExtent(extents.rows) &&
         Share(std::abs(width - format.shortSide), format.shortSide) < kSideTolerance;
}

void ApplyFrameGrid(FrameGrid& grid, const FrameExtents& extents, const FrameFormat& format) {
  GroupMedianBounds(grid.rows, extents.rows);
  GroupMedianBounds(grid.columns, extents.columns);
  if (std::ssize(grid.rows.bounds) >= kLeastRowsForPitch) {
    FitRegularGrid(grid.rows, extents.rows, format.longSide);
  }
}

FrameGrid BuildFrameGrid(const FrameExtents& extents, const FrameFormat& format) {
  FrameGrid grid{.columns = GroupIntervals(extents.columns, CountIntervalGroups(extents.columns)),
                 .rows = GroupIntervals(extents.rows, CountIntervalGroups(extents.rows))};
  if (ArePortrait(extents, format)) ApplyFrameGrid(grid, extents, format);
  return grid;
}

// The first of them; kNone when it overlaps none.
int MostOverlappedGroup(Range extent, std::span<const Range> bounds) {
  int best = kNone;
  int bestOverlap = 0;
  for (int group = 0; group < std::ssize(bounds); ++group) {
    const int overlap =
        std::min(extent.end, bounds[group].end) - std::max(extent.start, bounds[group].start);
    if (overlap > bestOverlap) {
      best = group;
      bestOverlap = overlap;
    }
  }
  return best;
}

// Each frame goes to the cell that it shares the largest area with, if there is one.
void AssignCells(FrameGrid& grid, const FrameExtents& extents) {
  for (std::size_t i = 0; i < extents.rows.size(); ++i) {
    const int column = MostOverlappedGroup(extents.columns[i], grid.columns.bounds);
    const int row = MostOverlappedGroup(extents.rows[i], grid.rows.bounds);
    if (column == kNone || row == kNone) continue;
    grid.columns.groupOf[i] = column;
    grid.rows.groupOf[i] = row;
  }
}

}  // namespace

VardenmorStatus FitFramesToPitch(Frames& frames, const FrameFormat& format, Size image) {
  const FrameExtents extents = ExtentsOf(frames);
  if (frames.size() < 2 || !AgreeOnOrientation(extents, format)) return VS_OK;
  FrameGrid grid = BuildFrameGrid(extents, format);
  AssignCells(grid, extents);
  return SnapFramesToPitch(frames, grid, format, image);
}

}  // namespace vesparol::imagelib
