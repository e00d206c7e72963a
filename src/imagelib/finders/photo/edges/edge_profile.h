// How much of each skewed line through the image lies on edges.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {

// The foreground pixels of every row (or every column) of an edge map before each position along
// it. Lanes are the rows and positions the columns, or the other way round. The sums are stored
// position by position, so that the lanes' counts over a stretch of positions are the difference
// of two spans side by side. They wrap around past 2^32 pixels, but such a difference cannot.
class RunningCounts {
 public:
  RunningCounts(const LabelMap& edges, Axis lanes);

  int LaneCount() const { return m_laneCount; }
  int PositionCount() const { return m_positionCount; }

  // Of every lane, its foreground before `position`, 0 to PositionCount().
  std::span<const std::uint32_t> Before(int position) const {
    return std::span(m_sums).subspan(static_cast<std::size_t>(position) * m_laneCount,
                                     static_cast<std::size_t>(m_laneCount));
  }

 private:
  int m_laneCount = 0;
  int m_positionCount = 0;
  std::vector<std::uint32_t> m_sums;
};

// The foreground of an edge map, for the up to two dozen projections of it. It is mostly sparse,
// so a list is cheaper to go through than the map. Where the projections would go through a
// long list many times, running counts cost less: a skewed line crosses a row (or a column) in
// one stretch of pixels side by side, so what it meets there is the difference of two counts.
struct EdgePixels {
  Size image;
  std::vector<Point> points;
  std::optional<RunningCounts> alongRows;  // The lanes are rows: for lines along the rows.
  std::optional<RunningCounts> alongColumns;
};

// Counts too where `projections` of the list would cost more.
EdgePixels ListEdgePixels(const LabelMap& edges, int projections);

struct EdgeProfile {
  // For lines one pixel apart: their pixels inside the image, and the edge pixels among them.
  std::vector<ProfileBin> bins;
  double firstIntercept = 0;  // The v of the first skewed row, or the u of the first column.
};

EdgeProfile ProjectEdges(const EdgePixels& edges, const SkewFrame& frame, Axis axis);

}  // namespace vesparol::imagelib
