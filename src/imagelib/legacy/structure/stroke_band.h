// A straight band across the whole page, laid over a row or a column of thin strokes.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// A range of v for a band along the rows, of u for one along the columns. Both ends are included.
struct BandRange {
  double low = 0;
  double high = 0;
};

struct Band {
  Axis axis = Axis::kRows;
  BandRange across;
  double pageSlope = 0;  // SkewFrame::Slope().
  Size image;
};

// Something that lies in a band: one of its strokes, or an obstacle that cuts it.
struct BandOccupant {
  const RunShape* runs = nullptr;
  bool isStroke = false;
};

// From one side of the image to the other, or to where the band leaves it.
OutlinePolygon BandOutline(const Band& band);

// The part of the band over a segment, clamped to the image.
OutlinePolygon SegmentOutline(const Band& band, Range segment);

// The stretches from stroke to stroke that no obstacle cuts, as columns (or rows) of the image.
// `shape` is that of BandOutline. A later occupant hides an earlier one.
std::vector<Range> FindBandSegments(const Band& band, const ShapeRecord& shape,
                                    std::span<const BandOccupant> occupants);

}  // namespace vesparol::imagelib
