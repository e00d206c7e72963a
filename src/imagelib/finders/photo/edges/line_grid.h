// The straight edges found at one skew, and the bands between them. A rectangle is where a band of
// rows crosses a band of columns.

#pragma once

#include <array>
#include <span>
#include <vector>

#include "imagelib/finders/photo/edges/edge_profile.h"
#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

struct EdgeLine {
  int position = 0;      // Its index in the profile; without skew, its row or column.
  double intercept = 0;  // Its v or u in the SkewFrame.
  int edgePixels = 0;    // Along its whole length; at least one.
};

struct LineGrid {
  double skewRadians = 0;
  std::vector<EdgeLine> rows;  // By position.
  std::vector<EdgeLine> columns;

  bool HasRectangles() const { return rows.size() >= 2 && columns.size() >= 2; }
};

LineGrid FindLineGrid(const EdgePixels& edges, double skewRadians, int candidateIndex, int dpi);

// The edge pixels of the two best rows and the two best columns. No rectangle has more.
int MeasureBestLineSupport(const LineGrid& grid);

// What lies between two sides, each of them a line or the image's border.
struct LineBand {
  Range positions;
  int lineCount = 0;
  std::array<int, 2> edgePixels{};  // Of the sides; a border has none.
  double firstIntercept = 0;        // Only between two lines.

  int EdgePixelSum() const { return edgePixels[0] + edgePixels[1]; }
};

// The band between every two lines, ordered by the first and then by the second.
std::vector<LineBand> EnumerateLinePairs(std::span<const EdgeLine> lines);

LineBand BandToBorder(const EdgeLine& line, int borderPosition);

}  // namespace vesparol::imagelib
