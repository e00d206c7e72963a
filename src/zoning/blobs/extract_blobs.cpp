// The level passes look for large flat areas on the cell grid, one gray level at a time, from the
// lightest band to the darkest. A cell links towards a neighbour in a pass when the grid line
// between them holds that level only, so a region grown over such links is one level throughout.
// Regions whose box covers fewer than 225 cells, about a square inch, are dropped after the cheap
// growth; the expensive pixel work, expansion, edge refinement and tracing, runs once for each
// large region. Pixels a level blob takes leave the label map, which starts all foreground; what
// is left is content for the later passes.

#include "zoning/blobs/extract_blobs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/byte_words.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/border_bands.h"
#include "zoning/blobs/gap_closing.h"
#include "zoning/blobs/level_blob_selection.h"
#include "zoning/blobs/level_refinement.h"
#include "zoning/blobs/overlap_cut.h"
#include "zoning/blobs/overlap_merge.h"
#include "zoning/blobs/rectangle_snapping.h"
#include "zoning/blobs/second_pass.h"
#include "zoning/blobs/third_pass.h"
#include "zoning/core/cell_grid.h"

namespace vesparol::zoning {
namespace {

// A cell region smaller than fifteen by fifteen cells makes no level blob.
constexpr std::int64_t kLevelBlobMinCells = 225;
constexpr int kMostLevels = 8;
// The level of the lightest band, above every threshold.
constexpr int kLightestLevel = 0;
// It matches where a byte shares no bit with the full mask: code 0.
constexpr LevelMatch kLightestMatch{0xFF, false};
constexpr std::uint8_t kHighestOneHotBit = 0x80;

struct LinkDirection {
  std::uint8_t full;
  std::uint8_t touched;
};

constexpr LinkDirection kDirections[] = {
    {kDownFull, kDownTouched},
    {kRightFull, kRightTouched},
    {kUpFull, kUpTouched},
    {kLeftFull, kLeftTouched},
};

// Stores a step's status; true when the stage must stop.
bool Stops(ZoningState& state, ZoningStatus status) {
  state.m_status = status;
  return status == ZS_FAILED;
}

struct LevelPass {
  int level = kLightestLevel;
  LevelMatch match = kLightestMatch;
  std::vector<std::uint8_t> links;  // One byte a cell, continuity bits only.
};

std::span<const std::uint8_t> FlagPlane(const ZoningState& state, int plane) {
  const int cells = state.m_grid.m_cellCount;
  return std::span(state.m_cellFlags).subspan(static_cast<std::size_t>(plane) * cells, cells);
}

// Plane j links through the pixels of levels 1 to j + 1. The lightest band links where the
// palest plane sees nothing; the darkest where plane 0 is full; any other level where its own
// plane is full and the next darker one is untouched.
// The planes that decide one pass's links: `full` must fill a segment and `untouched` must not
// touch it. Either may be missing.
struct PassPlanes {
  std::span<const std::uint8_t> full;
  std::span<const std::uint8_t> untouched;
  bool darkest = false;
};

PassPlanes PlanesOfPass(const ZoningState& state, int pass) {
  const int levels = state.m_levelCount;
  if (pass == levels) return {.full = FlagPlane(state, 0), .untouched = {}, .darkest = true};
  if (pass == 0) return {.full = {}, .untouched = FlagPlane(state, levels - 1), .darkest = false};
  return {.full = FlagPlane(state, levels - pass),
          .untouched = FlagPlane(state, levels - pass - 1),
          .darkest = false};
}

// Each direction's touched bit sits four places below its full bit, so all four directions are
// decided at once: a full bit stays where the touched bit under it is clear.
constexpr int kTouchedToFull = 4;
constexpr std::uint8_t kFullBits = kDownFull | kRightFull | kUpFull | kLeftFull;
static_assert(std::ranges::all_of(kDirections, [](const LinkDirection& direction) {
  return direction.touched << kTouchedToFull == direction.full;
}));

std::uint8_t PassLink(int full, std::uint8_t untouched) {
  return static_cast<std::uint8_t>(full & ~(untouched << kTouchedToFull) & kFullBits);
}

// The choice of planes is made once a pass, so that each loop is a plain one over the cells.
void FillPassLinks(const PassPlanes& planes, std::span<std::uint8_t> links) {
  const std::size_t cells = links.size();
  if (planes.darkest) {
    for (std::size_t cell = 0; cell < cells; ++cell) links[cell] = planes.full[cell] & kSetCode;
  } else if (planes.full.empty()) {
    for (std::size_t cell = 0; cell < cells; ++cell) {
      links[cell] = PassLink(kFullBits, planes.untouched[cell]);
    }
  } else {
    for (std::size_t cell = 0; cell < cells; ++cell) {
      links[cell] = PassLink(planes.full[cell], planes.untouched[cell]);
    }
  }
}

// Pass 0 is the lightest band; pass p then takes level L - p + 1, so the darkest comes last.
LevelPass MakeLevelPass(const ZoningState& state, int pass) {
  LevelPass levelPass;
  if (pass > 0) {
    const int offset = state.m_levelCount - pass;
    levelPass.level = offset + 1;
    levelPass.match = {static_cast<std::uint8_t>(kHighestOneHotBit >> offset), true};
  }
  levelPass.links.resize(state.m_grid.m_cellCount);
  FillPassLinks(PlanesOfPass(state, pass), levelPass.links);
  return levelPass;
}

// The refined pixel shape takes its level's pixels from the label map, matched or not by the
// first region, which alone becomes the blob.
void AppendLevelBlob(ZoningState& state, WorkMap& work, const Box& pixelBox,
                     const LevelPass& pass) {
  const Size cellSize{state.m_grid.m_cellWidth, state.m_grid.m_cellHeight};
  const Box refined =
      RefineCellShapeEdges(work.map, pixelBox, state.m_levelMap, pass.match, cellSize);
  work.Widen(refined);
  ClearForegroundByLevelMask(work.map, state.m_labelMap, refined, state.m_levelMap, pass.match);
  std::optional<ShapeRecord> shape = TraceFirstRegion(work.map, refined.y0);
  if (!shape) return;
  EraseRunShape(work.map, shape->m_runs);
  BlobRecord blob;
  blob.ReplaceShape(std::move(*shape));
  blob.m_runs = {};  // Later steps build the runs they need.
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  blob.m_level = pass.level;
  blob.m_isContainer = false;
  state.m_blobs.push_back(std::move(blob));
}

void TakeCellRegion(ZoningState& state, CellPassMaps& maps, const LevelPass& pass, Point seed) {
  maps.contour.Reset();
  const Box cellBox = GrowCellRegion(maps.cells, pass.links, seed);
  if (cellBox.Area() < kLevelBlobMinCells) {
    ClearRectInTwoMaps(maps.cells, maps.visits, cellBox);
    return;
  }
  TraceContourRecord(maps.cells, maps.contour);
  const RunShape cellRuns = ScanConvertPolygon(maps.contour.m_outline, state.m_grid.m_gridHeight);
  const std::optional<Box> pixelBox =
      ExpandCellShape(maps.work, maps.contour, cellRuns, maps.cells, state.m_grid);
  if (pixelBox) AppendLevelBlob(state, maps.work, *pixelBox, pass);
  // Cells in holes of the region, unlinked in this pass, stay free for a later one.
  EraseRunShape(maps.cells, cellRuns);
  ClearSetCellsUnderRunShape(pass.links, maps.visits, cellRuns);
}

// Eight cells of which none is both unvisited and linked are passed over together. A region
// taken changes the visits of cells further on, so each word is read after the last region.
void RunLevelPass(ZoningState& state, CellPassMaps& maps, int pass) {
  const LevelPass levelPass = MakeLevelPass(state, pass);
  const int gridWidth = state.m_grid.m_gridWidth;
  for (int row = 0; row < state.m_grid.m_gridHeight; ++row) {
    const std::uint8_t* const links = levelPass.links.data() + std::ptrdiff_t{row} * gridWidth;
    for (int column = 0; column < gridWidth;) {
      const std::uint8_t* const visits = maps.visits.Row(row).data();
      if (column + kWordBytes <= gridWidth &&
          (BytesEqual(LoadWord(visits + column), kLabelForeground) & LoadWord(links + column) &
           Broadcast(kSetCode)) == 0) {
        column += kWordBytes;
        continue;
      }
      if (visits[column] == kLabelForeground && (links[column] & kSetCode)) {
        TakeCellRegion(state, maps, levelPass, {column, row});
      }
      ++column;
    }
  }
}

// The level blobs are cut free of the image border, joined, corrected by gray level and judged
// before any content is looked for; the count is that of the blobs kept at the head of the list.
LevelBlobSelection SettleLevelBlobs(ZoningState& state) {
  if (Stops(state, StripBorderBandsFromLevelBlobs(state))) return {ZS_FAILED};
  if (Stops(state, JoinSameLevelBlobs(state))) return {ZS_FAILED};
  if (Stops(state, RefineLevelBlobsByHistogram(state))) return {ZS_FAILED};
  for (BlobRecord& blob : state.m_blobs) blob.m_runs = {};
  const LevelBlobSelection selection = SelectLevelBlobs(state);
  state.m_status = selection.status;
  return selection;
}

// Level blobs become rectangles first, so that the overlaps their rectangles make can be cut
// before the photos snap; a snapped photo may take level blobs in and so lower their count.
PhotoSnapping SnapRectangles(ZoningState& state, int levelBlobCount) {
  if (Stops(state, SnapLevelBlobsToRectangles(state, levelBlobCount))) return {ZS_FAILED};
  if (Stops(state, CutBlobOverlaps(state, levelBlobCount))) return {ZS_FAILED};
  const PhotoSnapping snapped = SnapPhotoBlobsToRectangles(state, levelBlobCount);
  state.m_status = snapped.status;
  return snapped;
}

// What no blob has taken is traced at pixel scale once its gaps are closed. The splitting and
// the steps after it see the level map in its first-stage codes again. ZS_EMPTY from the pixel
// pass ends the stage as a failure does, with the level map still one-hot.
ZoningStatus TakeRemainingContent(ZoningState& state, int levelBlobCount) {
  const int thirdPassStart = static_cast<int>(state.m_blobs.size());
  ClosedGaps closed = CloseLabelMapGaps(state);
  state.m_status = RunThirdPass(state);
  if (state.m_status != ZS_OK) return state.m_status;
  RecodeLevelMapToThermometer(state.m_levelMap);
  if (Stops(state, SplitContentBlobsAtLineGaps(state, levelBlobCount, thirdPassStart,
                                               closed.preClosing))) {
    return ZS_FAILED;
  }
  if (Stops(state, FinishBlobShapes(state))) return ZS_FAILED;
  NestContainedBlobs(state, levelBlobCount);
  MergeOverlappingBlobs(state, levelBlobCount);
  return ZS_OK;
}

}  // namespace

bool HasCellsToWorkOn(const ZoningState& state) {
  const CellGrid& grid = state.m_grid;
  const std::int64_t pixels = std::int64_t{state.Width()} * state.Height();
  const std::int64_t dotsSquared = std::int64_t{state.m_resolution.x} * state.m_resolution.y;
  if (pixels < 1 || grid.m_gridWidth < 1 || grid.m_gridHeight < 1 || grid.m_cellCount < 1 ||
      dotsSquared < 1) {
    return false;
  }
  // What the first stage always leaves with a grid; anything else would read past the planes.
  return grid.m_cellWidth >= 1 && grid.m_cellHeight >= 1 &&
         std::int64_t{grid.m_gridWidth} * grid.m_gridHeight == grid.m_cellCount &&
         state.m_levelCount >= 1 && state.m_levelCount <= kMostLevels &&
         state.m_cellPlaneCount >= state.m_levelCount &&
         std::ssize(state.m_cellFlags) >= std::int64_t{state.m_cellPlaneCount} * grid.m_cellCount &&
         state.m_levelMap.Extent() == state.ImageSize();
}

void RunLevelPasses(ZoningState& state, CellPassMaps& maps) {
  if (!HasCellsToWorkOn(state) || state.m_labelMap.Extent() != state.ImageSize() ||
      maps.work.map.Extent() != state.ImageSize() ||
      maps.cells.Extent() != Size{state.m_grid.m_gridWidth, state.m_grid.m_gridHeight} ||
      maps.visits.Extent() != maps.cells.Extent()) {
    return;
  }
  for (int pass = 0; pass <= state.m_levelCount; ++pass) RunLevelPass(state, maps, pass);
}

// Both recodings take eight codes at a time, since they run over the whole map; each word's
// arithmetic stays inside its bytes, and the last few codes take the same rule one by one.
template <typename Word, typename Byte>
void RecodeBytes(ByteMap& levelMap, Word recodeWord, Byte recodeByte) {
  const std::span<std::uint8_t> codes = levelMap.Bytes();
  const std::size_t count = codes.size();
  std::uint8_t* const bytes = codes.data();
  std::size_t i = 0;
  for (; i + kWordBytes <= count; i += kWordBytes)
    StoreWord(bytes + i, recodeWord(LoadWord(bytes + i)));
  for (; i < count; ++i) bytes[i] = recodeByte(bytes[i]);
}

void RecodeLevelMapToOneHot(ByteMap& levelMap) {
  // (code + 1) >> 1 is (code >> 1) + (code & 1), which never leaves its byte.
  RecodeBytes(
      levelMap,
      [](ByteWord word) { return ((word >> 1) & kEveryByteLow7) + (word & kEveryByteOne); },
      [](std::uint8_t code) { return static_cast<std::uint8_t>((code + 1) >> 1); });
}

void RecodeLevelMapToThermometer(ByteMap& levelMap) {
  // A one-hot code c becomes (c << 1) - 1, which is c | (c - 1); anything else becomes 0. One is
  // taken only from bytes that are not 0, so no byte borrows from the next.
  RecodeBytes(
      levelMap,
      [](ByteWord word) {
        const ByteWord nonZero = ~ZeroBytes(word);
        const ByteWord lessOne = word - (nonZero & kEveryByteOne);
        const ByteWord oneHot = nonZero & ZeroBytes(word & lessOne);
        return oneHot & (word | lessOne);
      },
      [](std::uint8_t code) {
        return std::has_single_bit(code) ? static_cast<std::uint8_t>((code << 1) - 1)
                                         : std::uint8_t{0};
      });
}

ZoningStatus ExtractBlobs(ZoningState& state) {
  state.m_blobs.clear();
  if (!HasCellsToWorkOn(state)) return ZS_OK;
  state.m_labelMap = LabelMap(state.ImageSize(), kLabelForeground);
  CellPassMaps maps(state.m_grid, state.ImageSize());
  RecodeLevelMapToOneHot(state.m_levelMap);
  RunLevelPasses(state, maps);

  const LevelBlobSelection selection = SettleLevelBlobs(state);
  if (selection.status == ZS_FAILED) return ZS_FAILED;
  if (Stops(state, RunSecondPass(state, maps, selection.levelBlobCount))) return ZS_FAILED;
  const PhotoSnapping snapped = SnapRectangles(state, selection.levelBlobCount);
  if (snapped.status == ZS_FAILED) return ZS_FAILED;

  const ZoningStatus status = TakeRemainingContent(state, snapped.levelBlobCount);
  if (status != ZS_OK) return status;
  state.m_levelBlobCount = snapped.levelBlobCount;
  state.m_labelMap = {};
  return ZS_OK;
}

}  // namespace vesparol::zoning
