// The second pass links cells through any content still in the label map. A cell linked on three
// or four sides lies inside compact content and seeds a region; a region that holds a cell linked
// on all four is solid, a picture, and becomes a photo blob whatever its size, while a region
// without one becomes a content blob only when it is small. Large loose content, such as a
// paragraph, is left to the pixel-scale pass, which resolves its lines.
//
// Each new blob asks whether it is a container: it encloses unclaimed content, and its pixels lie
// largely at the level of the level blob it sits on, as a tinted panel with text on it does.

#include "zoning/blobs/second_pass.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/admission.h"
#include "zoning/blobs/containing_blob.h"
#include "zoning/blobs/thin_links.h"
#include "zoning/core/cell_grid.h"

namespace vesparol::zoning {
namespace {

// Every label other than background links cells.
constexpr std::uint8_t kAnyContent = 0xFF;
constexpr std::uint8_t kLinkedOnAllSides = kSetCode;
// Linked on exactly three sides.
constexpr std::uint8_t kSeedCodes[] = {kLinkedOnAllSides, 0xE0, 0xD0, 0xB0, 0x70};
constexpr double kContentBlobMaxSquareInches = 1.0;
// Under the label map's own content every other label matches.
constexpr LevelMatch kAnyLabel{0xFF, true};
constexpr int kMostLevelsWithCodes = 8;
constexpr std::uint8_t kDarkestCode = 0x80;
constexpr std::uint8_t kLightestBandMask = 0xFF;
constexpr int kLightestLevel = 0;

bool IsSeedCode(std::uint8_t link) {
  for (const std::uint8_t code : kSeedCodes) {
    if (link == code) return true;
  }
  return false;
}

// The continuity bits of the cell flags of the label map.
LabelMap SecondLinkMask(const ZoningState& state) {
  const CellGrid& grid = state.m_grid;
  std::vector<std::uint8_t> flags(grid.m_cellCount, kCellFlagPreset);
  ComputeCellFlags(flags, state.m_labelMap, kAnyContent, grid);
  LabelMap links({grid.m_gridWidth, grid.m_gridHeight});
  std::span<std::uint8_t> bytes = links.Bytes();
  for (int cell = 0; cell < grid.m_cellCount; ++cell) bytes[cell] = flags[cell] & kSetCode;
  return links;
}

// The one-hot code of the level of the container candidate; 0 when it is no level blob.
std::uint8_t ContainerLevelMask(const ZoningState& state, int container, int levelBlobCount) {
  if (container < 0 || container >= levelBlobCount) return 0;
  const int level = state.m_blobs[container].m_level;
  if (level == kLightestLevel) return kLightestBandMask;
  if (state.m_levelCount <= kMostLevelsWithCodes && level >= 1 && level <= state.m_levelCount) {
    return static_cast<std::uint8_t>(kDarkestCode >> (level - 1));
  }
  return 0;
}

// The pixel shape leaves the label map, and its first region becomes a blob. Returns false for
// an outline that crosses no row.
bool AppendSecondPassBlob(ZoningState& state, CellPassMaps& maps, const Box& box, bool photo,
                          int levelBlobCount) {
  ClearForegroundByLevelMask(maps.work.map, state.m_labelMap, box, state.m_labelMap, kAnyLabel);
  std::optional<ShapeRecord> shape = TraceFirstRegion(maps.work.map, box.y0);
  if (!shape) return true;
  EraseRunShape(maps.work.map, shape->m_runs);
  BlobRecord blob;
  blob.ReplaceShape(std::move(*shape));
  blob.m_isLevelBlob = false;
  blob.m_isPhotoBlob = photo;
  blob.m_level = kNoLevel;
  blob.m_isContainer = false;
  // The search looks the blob up by its index, so it joins the list first.
  state.m_blobs.push_back(std::move(blob));
  const int index = static_cast<int>(state.m_blobs.size()) - 1;
  const std::optional<int> container =
      FindContainingBlob(state.m_blobs, levelBlobCount, index, state.ImageSize());
  if (!container) return false;
  const std::uint8_t levelMask = ContainerLevelMask(state, *container, levelBlobCount);
  BlobRecord& added = state.m_blobs[index];
  added.m_isContainer = TestRunShapeDensity(state.m_labelMap, added.m_runs, added.m_box.Rows(),
                                            state.m_levelMap, levelMask, state.m_resolution);
  ClearCellsUnderRunShape(maps.visits, added.m_runs, state.ImageSize(),
                          {state.m_grid.m_cellWidth, state.m_grid.m_cellHeight});
  added.m_runs = {};  // Later steps build the runs they need.
  return true;
}

// Photo-like regions become blobs whatever their size; others only below a square inch.
ZoningStatus TakeSeededRegion(ZoningState& state, CellPassMaps& maps, const LabelMap& links,
                              Point seed, int levelBlobCount) {
  const CellGrid& grid = state.m_grid;
  maps.contour.Reset();
  GrowCellRegion(maps.cells, links.Bytes(), seed);
  TraceContourRecord(maps.cells, maps.contour);
  const RunShape cellRuns = ScanConvertPolygon(maps.contour.m_outline, grid.m_gridHeight);
  const bool photo =
      links.At(seed.x, seed.y) == kLinkedOnAllSides || RunShapeHasSetCode(links, cellRuns);
  FillRunShape(maps.cells, cellRuns);
  const std::optional<Box> pixelBox =
      ExpandCellShape(maps.work, maps.contour, cellRuns, maps.cells, grid);
  if (!pixelBox) return ZS_FAILED;
  const ThinLinkSplit split =
      SplitAtThinLinks(maps.work, *pixelBox, state.m_labelMap, photo,
                       {grid.m_cellWidth, grid.m_cellHeight}, state.m_resolution);
  if (split.status == ZS_FAILED) return ZS_FAILED;
  const double squareInches =
      static_cast<double>(split.box.Area()) / state.m_resolution.SquareInches(1.0);
  if ((photo || squareInches < kContentBlobMaxSquareInches) &&
      !AppendSecondPassBlob(state, maps, split.box, photo, levelBlobCount)) {
    return ZS_FAILED;
  }
  EraseRunShape(maps.cells, cellRuns);
  ClearSetCellsUnderRunShape(links.Bytes(), maps.visits, cellRuns);
  return ZS_OK;
}

}  // namespace

ZoningStatus RunSecondPass(ZoningState& state, CellPassMaps& maps, int levelBlobCount) {
  const CellGrid& grid = state.m_grid;
  if (grid.m_cellCount < 1 || state.m_labelMap.Extent() != state.ImageSize() ||
      maps.visits.Extent() != Size{grid.m_gridWidth, grid.m_gridHeight} ||
      maps.cells.Extent() != maps.visits.Extent() || maps.work.map.Extent() != state.ImageSize()) {
    return ZS_OK;
  }
  const LabelMap links = SecondLinkMask(state);
  maps.visits = links;
  for (int cell = 0; cell < grid.m_cellCount; ++cell) {
    const Point seed{cell % grid.m_gridWidth, cell / grid.m_gridWidth};
    if (maps.visits.At(seed.x, seed.y) == kLabelBackground ||
        !IsSeedCode(links.At(seed.x, seed.y))) {
      continue;
    }
    state.m_status = TakeSeededRegion(state, maps, links, seed, levelBlobCount);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
