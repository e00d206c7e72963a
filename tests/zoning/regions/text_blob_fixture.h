// Blobs of the text grouping drawn by hand: a box in the skew-corrected frame and its row and
// column bands, from which the band measures follow as the grouping's features define them.

#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"

namespace vesparol::zoning {

struct TextBlob {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<Range> rowBands;     // Relative to the top.
  std::vector<Range> columnBands;  // Relative to the left.
};

struct BandMeasures {
  int maxSize = 0;
  int minSize = 0;
  int maxStep = 0;
  int minStep = 0;
  double meanSize = 0;
  double meanPitch = 0;
};

inline BandMeasures MeasureBands(const std::vector<Range>& bands) {
  BandMeasures m;
  if (bands.empty()) return m;
  m.minSize = bands[0].Length();
  double sizeSum = 0;
  for (const Range& band : bands) {
    m.maxSize = std::max(m.maxSize, band.Length());
    m.minSize = std::min(m.minSize, band.Length());
    sizeSum += band.Length();
  }
  m.meanSize = sizeSum / static_cast<double>(bands.size());
  double pitchSum = 0;
  for (std::size_t k = 1; k < bands.size(); ++k) {
    const int step = bands[k].start - bands[k - 1].start;
    m.maxStep = k == 1 ? step : std::max(m.maxStep, step);
    m.minStep = k == 1 ? step : std::min(m.minStep, step);
    pitchSum += (bands[k].start + bands[k].end - bands[k - 1].start - bands[k - 1].end) / 2.0;
  }
  if (bands.size() > 1) m.meanPitch = pitchSum / static_cast<double>(bands.size() - 1);
  return m;
}

inline BlobGroupFeatures Features(const TextBlob& blob) {
  BlobGroupFeatures f;
  f.m_inGrouping = true;
  f.m_rowBands = blob.rowBands;
  f.m_columnBands = blob.columnBands;
  const BandMeasures rows = MeasureBands(blob.rowBands);
  f.m_maxRowBandHeight = rows.maxSize;
  f.m_minRowBandHeight = rows.minSize;
  f.m_maxRowBandStep = rows.maxStep;
  f.m_minRowBandStep = rows.minStep;
  f.m_meanRowBandHeight = rows.meanSize;
  f.m_meanRowBandPitch = rows.meanPitch;
  const BandMeasures columns = MeasureBands(blob.columnBands);
  f.m_maxColumnBandWidth = columns.maxSize;
  f.m_minColumnBandWidth = columns.minSize;
  f.m_maxColumnBandStep = columns.maxStep;
  f.m_minColumnBandStep = columns.minStep;
  f.m_meanColumnBandWidth = columns.meanSize;
  f.m_meanColumnBandPitch = columns.meanPitch;
  f.m_skewedTop = blob.top;
  f.m_skewedLeft = blob.left;
  f.m_skewedWidth = blob.width;
  f.m_skewedHeight = blob.height;
  return f;
}

// The same blob with rows and columns exchanged.
inline TextBlob Transposed(const TextBlob& blob) {
  return {blob.top, blob.left, blob.height, blob.width, blob.columnBands, blob.rowBands};
}

// Eight marks of uneven widths across 200 pixels: no column of vertical text.
inline std::vector<Range> UnevenMarks() {
  return {{0, 5}, {20, 32}, {45, 52}, {70, 76}, {95, 107}, {120, 126}, {150, 160}, {185, 195}};
}

// One line of text, 200 wide, with a band of the given height.
inline TextBlob TextLine(int top, int lineHeight, int left = 0) {
  return {left, top, 200, lineHeight, {{0, lineHeight}}, UnevenMarks()};
}

// A page at 75 dpi whose blobs are the given ones, all siblings at skew 0.
struct TextPage {
  ZoningState state;
  BlobFeatureList features;

  explicit TextPage(const std::vector<TextBlob>& blobs) {
    state.m_resolution = {75, 75};
    state.m_blobs.resize(blobs.size());
    for (const TextBlob& blob : blobs) features.push_back(Features(blob));
  }

  std::vector<int> GroupIds() const {
    std::vector<int> ids;
    for (const BlobGroupFeatures& f : features) ids.push_back(f.m_groupId);
    return ids;
  }
};

}  // namespace vesparol::zoning
