// Small questions that blob extraction asks before it admits a blob to a later step: is it big
// enough to hold lines of text, does it enclose enough unclaimed content on its own background
// to be a container, and do the gaps of the label map suggest closing lengths of their own.

#pragma once

#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

// The box is a fifth of an inch wide and high, plus the margin on either side.
bool TestBlobMinimumSize(const BlobRecord& blob, int margin, Resolution dpi);

// Of the shape's pixels on the rows, inside the map, the share whose byte shares a bit with the
// mask; with the full mask 0xFF, the share of code 0. 0 without a pixel.
double MeasureRunShapeCodeShare(const ByteMap& map, const RunShape& shape, Range rows,
                                std::uint8_t mask);

// A container holds enough content that no blob has claimed (label map bytes other than
// background), and its pixels lie largely at the level `levelMask` picks from the level map.
bool TestRunShapeDensity(const LabelMap& labels, const RunShape& shape, Range rows,
                         const ByteMap& levelMap, std::uint8_t levelMask, Resolution dpi);

// Along the middle half of the rows (or columns), whether no foreground run, and no chain of
// runs that overlap from line to line, spans three quarters of an inch. False for an empty map.
bool TestMiddleHalfSpan(const LabelMap& map, Axis lines, Resolution dpi);

// The closing lengths the blob extraction has set before it reads the gaps.
struct GapClosingDefaults {
  int rowGapLimit = 0;
  int columnGapLimit = 0;
  int dilationSteps = 0;
};

// At most one direction gets a length, and only one above its default.
struct GapClosingLengths {
  std::optional<int> rowLength;
  std::optional<int> columnLength;
};

// Reads a second peak of the gap-length histogram of the direction with the shorter mean gap
// (rows on a tie) as the spacing of content that ought to be joined, when the peak stands out
// and no line of content already spans the middle of the map across that direction.
GapClosingLengths EstimateGapClosingLengths(const LabelMap& labels,
                                            const GapClosingDefaults& defaults, Resolution dpi);

}  // namespace vesparol::zoning
