// A rectangle scores for how much of its sides its lines' edge pixels could cover, for how they
// compare with the best lines, and for having the size of a print. Where along a line those pixels
// lie is not asked here; the candidates' edge support is measured later.
//
// A print pushed against the rim of the glass shows no edge there, so the image's border may stand
// in for a line. Such a side counts neither for the rectangle nor against it.

#include "imagelib/finders/photo/edges/line_rectangles.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/core/print_sizes.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

struct BandCrossing {
  LineBand columns;
  LineBand rows;

  Box Positions() const {
    return {columns.positions.start, columns.positions.end, rows.positions.start,
            rows.positions.end};
  }
  int BorderSides() const { return 4 - columns.lineCount - rows.lineCount; }
};

int SupportOfSides(const LineBand& band, int sideLength) {
  return std::min(band.edgePixels[0], sideLength) + std::min(band.edgePixels[1], sideLength);
}

PrintScore ScoreRectangle(const BandCrossing& rectangle, int bestSupport, Resolution dpi) {
  const int width = rectangle.columns.positions.Length();
  const int height = rectangle.rows.positions.Length();
  const int support =
      SupportOfSides(rectangle.rows, width) + SupportOfSides(rectangle.columns, height);
  const int perimeter = rectangle.rows.lineCount * width + rectangle.columns.lineCount * height;
  return ScorePrintSize(ToInches({width, height}, dpi),
                        Share(support, perimeter) + support * Share(1, bestSupport));
}

// Counter-clockwise from the top-left corner.
OutlinePolygon BuildLineRectangleOutline(const BandCrossing& rectangle, const SkewFrame& frame) {
  const double left = rectangle.columns.firstIntercept;
  const double top = rectangle.rows.firstIntercept;
  const OutlinePolygon corners =
      frame.Rectangle({.umin = left,
                       .umax = left + rectangle.columns.positions.Length(),
                       .vmin = top,
                       .vmax = top + rectangle.rows.positions.Length()});
  return Quadrilateral(corners[3], corners[0], corners[1], corners[2]);
}

bool LineRectangleInImage(const OutlinePolygon& outline, Size image) {
  return BoxInsideBox(PointListBounds(outline), image.Bounds());
}

// From each line to the far border, and then to the near one.
std::vector<LineBand> BandsToBorders(std::span<const EdgeLine> lines, int farBorder) {
  std::vector<LineBand> bands;
  for (const EdgeLine& line : lines) {
    bands.push_back(BandToBorder(line, farBorder));
    bands.push_back(BandToBorder(line, 0));
  }
  return bands;
}

// Those with fewer sides on the border come first.
std::vector<BandCrossing> EnumerateEdgeBoundedRectangles(const LineGrid& grid, Size image) {
  const std::vector<LineBand> rowsToBorder = BandsToBorders(grid.rows, image.height);
  const std::vector<LineBand> columnsToBorder = BandsToBorders(grid.columns, image.width);
  const LineBand allRows{.positions = {0, image.height}};
  const LineBand allColumns{.positions = {0, image.width}};

  std::vector<BandCrossing> rectangles;
  for (const LineBand& columns : EnumerateLinePairs(grid.columns)) {
    for (const LineBand& rows : rowsToBorder) rectangles.push_back({columns, rows});
  }
  for (const LineBand& rows : EnumerateLinePairs(grid.rows)) {
    for (const LineBand& columns : columnsToBorder) rectangles.push_back({columns, rows});
  }
  for (const EdgeLine& row : grid.rows) {
    for (const EdgeLine& column : grid.columns) {
      for (const int x : {0, image.width}) {
        for (const int y : {image.height, 0}) {
          rectangles.push_back({BandToBorder(column, x), BandToBorder(row, y)});
        }
      }
    }
  }
  for (const LineBand& rows : rowsToBorder) rectangles.push_back({allColumns, rows});
  for (const LineBand& columns : columnsToBorder) rectangles.push_back({columns, allRows});
  rectangles.push_back({allColumns, allRows});
  return rectangles;
}

}  // namespace

VardenmorStatus AppendLinePairRectangles(VardenmorContext& context, const LineGrid& grid,
                                         double factor) {
  const SkewFrame frame(grid.skewRadians);
  const int bestSupport = MeasureBestLineSupport(grid);
  const std::vector<LineBand> columnPairs = EnumerateLinePairs(grid.columns);
  for (const LineBand& rows : EnumerateLinePairs(grid.rows)) {
    for (const LineBand& columns : columnPairs) {
      const BandCrossing rectangle{columns, rows};
      const PrintScore rating = ScoreRectangle(rectangle, bestSupport, context.m_resolution);
      if (rating.score <= factor) continue;
      OutlinePolygon outline = BuildLineRectangleOutline(rectangle, frame);
      if (!LineRectangleInImage(outline, context.ImageSize())) continue;
      const VardenmorStatus status =
          AppendPolygonRegion(context, std::move(outline), rating.score, grid.skewRadians,
                              {.isPrintSize = rating.isPrintSize});
      if (status != VS_OK) return status;
    }
  }
  return VS_OK;
}

void AppendEdgeBoundedRectangles(VardenmorContext& context, const LineGrid& grid, double factor) {
  const int bestSupport = MeasureBestLineSupport(grid);
  for (const BandCrossing& rectangle : EnumerateEdgeBoundedRectangles(grid, context.ImageSize())) {
    const PrintScore rating = ScoreRectangle(rectangle, bestSupport, context.m_resolution);
    if (rating.score <= factor) continue;
    AppendRectangleRegion(
        context, rectangle.Positions(), rating.score,
        {.borderSides = rectangle.BorderSides(), .isPrintSize = rating.isPrintSize});
  }
}

}  // namespace vesparol::imagelib
