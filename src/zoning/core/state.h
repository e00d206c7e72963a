// Everything the zoning engine knows about one page. It is plain data; the steps are free
// functions, and the engine in the folder above runs them in stages.

#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/shape_counts.h"
#include "zoning/core/records.h"
#include "zoning/core/region_class.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Told how far a run has come, in percent. Writing 1 to *cancel stops the run after the stage
// in hand; any other value lets it go on.
using ZoningProgressCallback = void (*)(float percent, std::uint8_t* cancel);

// The gray levels of the first stage: thresholds cut the gray scale into this many bands and
// the lightest.
inline constexpr int kLevelCount = 8;

// The depths of an image: a page comes in as colour, a region of a gray page is zoned again as
// gray.
inline constexpr int kGrayBitsPerPixel = 8;
inline constexpr int kColourBitsPerPixel = 24;

// Cells of about a fifteenth of an inch laid over the image; nodes sit at their top-left corners.
struct CellGrid {
  int m_cellWidth = 1;
  int m_cellHeight = 1;
  int m_gridWidth = 0;  // Nodes across; 0 below 30 dpi, where there is no grid.
  int m_gridHeight = 0;
  // (width - 1) mod cell width: how far the last column's segments reach, one less than its size.
  int m_lastCellWidth = 0;
  int m_lastCellHeight = 0;
  int m_cellCount = 0;

  bool IsEmpty() const { return m_cellCount == 0; }
};

struct ZoningState {
  // ---- The run.

  ZoningProgressCallback m_progressCallback = nullptr;
  float m_progress = 0;
  std::uint8_t m_cancel = 0;
  ZoningStatus m_status = ZS_OK;   // Of the last step.
  RegionClassFlags m_flagSet = 0;  // The classes the caller lets the engine choose.
  int m_stage = 0;                 // The last stage completed, 0 to 4.
  // Set while a region is zoned again, and inherited by the engine that does it: the nested run
  // then neither zones again nor groups.
  bool m_noSubZoning = false;

  // ---- The image.

  int m_bitsPerPixel = 0;  // 24, or 8 for a gray crop; 0 without an image.
  Resolution m_resolution;
  ByteMap m_gray;
  std::array<ByteMap, 3> m_planes;  // Red, green and blue; empty for gray input.

  // ---- The first stage: gray levels and the cell grid.

  int m_levelCount = 0;          // kLevelCount once the first stage has run.
  std::vector<int> m_histogram;  // Of m_gray, 256 bins.
  std::vector<int> m_smoothedHistogram;
  std::vector<std::uint8_t> m_levelThresholds;  // Ascending, one for each level.
  // For each pixel the code 255 >> k of its level k, or 0 when it is lighter than every
  // threshold: bit 128 >> k is set on the pixels of level k and darker.
  ByteMap m_levelMap;
  // The cell grid, and for each level a flag byte on every node of it.
  CellGrid m_grid;
  int m_cellPlaneCount = 0;
  std::vector<std::uint8_t> m_cellFlags;  // m_cellPlaneCount planes of m_grid.m_cellCount nodes.

  // ---- The second stage: blobs, then regions. Removing or appending moves records, so hold
  // indexes.

  std::vector<BlobRecord> m_blobs;  // Only while the second stage runs.
  int m_levelBlobCount = 0;         // Blobs at the head of the list that cover a gray level.
  LabelMap m_labelMap;              // Only while blobs are extracted.
  int m_rowGapLimit = 0;
  int m_columnGapLimit = 0;
  int m_dilationSteps = 0;

  std::vector<RegionRecord> m_regions;
  double m_skew = 0;                   // Of the page, in radians.
  int m_orientation = kTextAlongRows;  // Of its text.

  // ---- Groups of regions under one background. A group id for each of the leading regions
  // that were grouped, kNone for a region in no group.

  std::vector<int> m_groupIds;
  int m_groupCount = 0;
  bool m_regionsGrouped = false;

  // Set, though possibly without a pixel.
  bool HasImage() const { return m_bitsPerPixel != 0; }
  bool IsColour() const { return m_bitsPerPixel == kColourBitsPerPixel; }
  // A depth whose gray plane the first stage can cut into levels.
  bool IsGrayOrColour() const { return m_bitsPerPixel == kGrayBitsPerPixel || IsColour(); }
  Size ImageSize() const { return m_gray.Extent(); }
  int Width() const { return ImageSize().width; }
  int Height() const { return ImageSize().height; }
  // The length unit of every rule: one inch.
  int Unit() const { return m_resolution.Mean(); }
  ImagePlanes Planes() const { return {m_gray, m_planes, IsColour()}; }
};

// Whether an index names a region, or a blob, of the lists as they stand.
inline bool IsRegionIndex(const ZoningState& state, int i) {
  return i >= 0 && i < std::ssize(state.m_regions);
}
inline bool IsBlobIndex(const ZoningState& state, int i) {
  return i >= 0 && i < std::ssize(state.m_blobs);
}

}  // namespace vesparol::zoning
