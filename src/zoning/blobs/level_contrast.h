// How clean a level blob's rim is: the share of its own level in thin bands just inside its
// outline, of one other level in bands just outside, and how ragged the outline is; and the shares
// of levels over the blob's row spans.

#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/run_shape.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Pixels of each level index, 0 the lightest band and k the one-hot code 256 >> k of the
// extraction's level map. Only a map of kLevelCount levels is counted.
inline constexpr int kLevelBinCount = kLevelCount + 1;
using LevelHistogram = std::array<std::int64_t, kLevelBinCount>;

// Adds the levels of pixels [columns.start, columns.end) of row y, clipped to the map, to the
// histogram; bytes that are no level's code are left out.
void CountRowLevels(LevelHistogram& histogram, const ByteMap& levelMap, int y, Range columns);

struct BorderContrast {
  double innerShare = 0;     // Of the blob's own level, in the bands inside the outline.
  double outerShare = 0;     // Of the main level, in the bands outside it.
  double runComplexity = 0;  // Run ends per side pixel of the box; 1 for a convex blob.
};

// The three measures of one blob, in bands of up to three widths of half a cell's side or more.
// The row run shape is built anew and stored in the blob. All 0 for a level outside the map's;
// nothing when the outline crosses no row.
std::optional<BorderContrast> MeasureBlobBorderContrast(BlobRecord& blob, const ByteMap& levelMap,
                                                        int levelCount, const CellGrid& grid);

// The levels of the pixels in bands `bandWidth` deep along the inside of the outline: from each
// row's first and last bound inwards, and from each column's, in the columns more than the band
// width from the box's sides. A pixel in two bands counts twice. `columns` is the shape scanned
// along columns. Empty unless `binCount` is kLevelBinCount.
LevelHistogram InnerBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const Box& box, const ByteMap& levelMap, int binCount,
                                       int bandWidth);

// The same for the bands outside the outline, of every row and column of the image.
LevelHistogram OuterBandLevelHistogram(const RunShape& rows, const RunShape& columns,
                                       const ByteMap& levelMap, int binCount, int bandWidth);

// The share of the blob's own level among the pixels from each row's first bound to its last. The
// run shape is built when missing. Nothing when the outline crosses no row.
std::optional<double> MeasureBlobOwnLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                               int levelCount);

// The same spans: the share of level `counted` among the pixels not of level `excluded`.
std::optional<double> MeasureBlobLevelShare(BlobRecord& blob, const ByteMap& levelMap,
                                            int levelCount, int excluded, int counted);

}  // namespace vesparol::zoning
