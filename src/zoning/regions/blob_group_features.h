// What the text-zone grouping knows of each blob that may be text: the bands of its skew-corrected
// row and column profiles (text lines stacked across it, characters and words along it), where it
// lies, and the group it is given.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {

struct BlobGroupFeatures {
  bool m_inGrouping = false;  // Takes part in text grouping.

  // Bins of the blob's own profiles: row bin 0 lies at m_skewedTop, column bin 0 at m_skewedLeft.
  std::vector<Range> m_rowBands;
  std::vector<Range> m_columnBands;

  int m_maxRowBandHeight = 0;
  int m_minRowBandHeight = 0;
  int m_maxRowBandStep = 0;  // Between the starts, or the ends, of consecutive bands.
  int m_minRowBandStep = 0;
  double m_meanRowBandHeight = 0;
  double m_meanRowBandPitch = 0;  // Between the centres of consecutive bands.
  double m_skewedTop = 0;         // The least y - x tan(skew) over the outline.

  int m_maxColumnBandWidth = 0;
  int m_minColumnBandWidth = 0;
  int m_maxColumnBandStep = 0;
  int m_minColumnBandStep = 0;
  double m_meanColumnBandWidth = 0;
  double m_meanColumnBandPitch = 0;
  double m_skewedLeft = 0;  // The least x + y tan(skew) over the outline.

  double m_centroidX = 0;  // Mean of the blob's pixels, plus 0.5.
  double m_centroidY = 0;
  int m_groupId = kNone;
  int m_skewedWidth = 0;   // Bins of the column profile.
  int m_skewedHeight = 0;  // Bins of the row profile.

  int RowBandCount() const { return static_cast<int>(m_rowBands.size()); }
  int ColumnBandCount() const { return static_cast<int>(m_columnBands.size()); }
};

// One entry for each blob of the list, at the blob's index; it moves with the list when blobs are
// removed.
using BlobFeatureList = std::vector<BlobGroupFeatures>;

}  // namespace vesparol::zoning
