// A photograph rarely keeps to one gray level, so the extraction finds it in pieces: a level blob
// where a large part of it is of one level, and photo blobs for the parts of other levels. Two
// passes glue the pieces back together.
//
// In the first, a level blob absorbs the photo blobs that share a fair amount of pixels with it,
// but only when both lie in the same container: a photo blob that merely sits on a tinted panel
// lies inside it and has the panel as its container, while a piece of the same picture straddles
// the level blob's edge and shares the level blob's own container. The grown blob is a photo and a
// container: whatever else it holds becomes its child.
//
// In the second, a photo blob whose outline is not a plain rectangle takes in what touches it:
// specks, blobs that lie mostly within its filled silhouette, and blobs that run along its edge
// for a good share of their rows. The grown shape is traced again from the region that holds the
// photo's own pixels, so that a speck meeting it only at a corner cannot take its place.
//
// Both passes paint into one image-sized scratch map and clear only what they wrote.

#include "zoning/regions/photo_merge.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/blobs/containing_blob.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// A common area that joins a photo blob to a level blob: this much of a square inch, or this
// share of either blob.
constexpr double kJoinOverlapSquareInches = 0.1;
constexpr double kJoinOverlapShare = 0.05;
// Touch margin and small-blob side of the second pass, in inches.
constexpr double kTouchMarginInches = 0.025;
constexpr double kSmallSideInches = 0.08;
// A small blob joins outright when its area is below this share of the photo's.
constexpr double kSpeckAreaRatio = 0.01;
// A blob joins when this share of it lies on the photo's filled silhouette.
constexpr double kSilhouetteShare = 0.2;
// A blob joins when it touches the photo on this share of its rows more than twice its relative
// area; unless it is a photo piece, more than this share of it must lie in the photo's box too.
constexpr double kAlongEdgeShare = 0.1;
constexpr double kAreaRatioWeight = 2;
constexpr double kInsideBoxShare = 0.5;

int CountOf(const ZoningState& state) { return static_cast<int>(state.m_blobs.size()); }
int LevelBlobCount(const ZoningState& state) {
  return std::min(state.m_levelBlobCount, CountOf(state));
}

double SquareInchesOf(std::int64_t pixels, Resolution dpi) {
  if (dpi.x < 1 || dpi.y < 1) return 0;
  return static_cast<double>(pixels) / static_cast<double>(std::int64_t{dpi.x} * dpi.y);
}

int LengthOf(int unit, double inches) { return std::max(Truncate(unit * inches + 0.5), 1); }

// The image-sized map both passes paint into. It is allocated on first use and cleared only
// where it was written.
class ScratchMap {
 public:
  explicit ScratchMap(Size image) : m_image(image) {}

  LabelMap& Map() {
    if (m_map.Extent() != m_image) m_map = LabelMap(m_image);
    return m_map;
  }

  void PaintForeground(const RunShape& runs, Range rows = kAllRows) {
    LabelMap& map = Map();
    ForEachRun(runs, map.BoundsOnRows(rows), [&](int y, Range run) {
      std::ranges::fill(map.Row(y, run), kLabelForeground);
      Include({run.start, run.end, y, y + 1});
    });
  }

  // The caller writes there itself.
  void Include(const Box& rect) { m_written = m_written ? Union(*m_written, rect) : rect; }

  void Clear() {
    if (m_written) ClearRect(m_map, *m_written);
    m_written.reset();
  }

 private:
  Size m_image;
  LabelMap m_map;
  std::optional<Box> m_written;
};

// Absorbed blobs leave the list in order, and the level blobs among them leave the count too.
void RemoveMarked(ZoningState& state, std::vector<std::uint8_t>& marks) {
  for (int k = 0; k < CountOf(state);) {
    if (!marks[k]) {
      ++k;
      continue;
    }
    if (k < state.m_levelBlobCount) --state.m_levelBlobCount;
    RemoveFromList(state.m_blobs, k);
    marks.erase(marks.begin() + k);
  }
}

// The box, runs and area follow the outline again.
[[nodiscard]] bool RebuildFromOutline(BlobRecord& blob, Size image) {
  std::optional<ShapeRecord> shape = ShapeFromOutline(blob.m_outline, image);
  if (!shape) return false;
  blob.ReplaceShape(std::move(*shape));
  return true;
}

void AdoptOutline(BlobRecord& blob, std::optional<OutlinePolygon> outline) {
  if (outline && std::ssize(*outline) >= kRectangleVertexCount)
    blob.m_outline = std::move(*outline);
}

// ---- Level blobs absorb overlapping photo blobs.

bool IsLoosePhoto(const BlobRecord& blob) { return blob.m_isPhotoBlob && !blob.m_isLevelBlob; }

bool OverlapJoins(std::int64_t common, const BlobRecord& level, const BlobRecord& photo,
                  Resolution dpi) {
  return SquareInchesOf(common, dpi) >= kJoinOverlapSquareInches ||
         Share(common, level.m_area) >= kJoinOverlapShare ||
         Share(common, photo.m_area) >= kJoinOverlapShare;
}

bool CoversEnoughOf(std::int64_t covered, const BlobRecord& blob, Resolution dpi) {
  return blob.m_area >= 1 && (SquareInchesOf(covered, dpi) >= kJoinOverlapSquareInches ||
                              Share(covered, blob.m_area) >= kJoinOverlapShare);
}

// Content that the grown blob now covers well comes along, each joiner widening the cover.
void MarkCoveredContent(ZoningState& state, ScratchMap& scratch, int i, int photo,
                        std::vector<std::uint8_t>& marks) {
  for (int k = LevelBlobCount(state); k < CountOf(state); ++k) {
    const BlobRecord& other = state.m_blobs[k];
    if (k == photo || !BoxesOverlap(other.m_box, state.m_blobs[i].m_box)) continue;
    const std::int64_t covered = CountRunShapeForeground(scratch.Map(), other.m_runs);
    if (!CoversEnoughOf(covered, other, state.m_resolution)) continue;
    marks[k] = 1;
    state.m_blobs[i].m_box = Union(state.m_blobs[i].m_box, other.m_box);
    scratch.PaintForeground(other.m_runs);
  }
}

void AdoptContainedBlobs(std::span<BlobRecord> blobs, int container) {
  const BlobRecord& holder = blobs[container];
  for (int k = 0; k < static_cast<int>(blobs.size()); ++k) {
    if (k != container && BoxInsideBox(blobs[k].m_box, holder.m_box) &&
        PolygonContainedIn(blobs[k].m_outline, holder.m_outline)) {
      blobs[k].m_parent = container;
    }
  }
}

[[nodiscard]] ZoningStatus AbsorbIntoLevelBlob(ZoningState& state, ScratchMap& scratch, int i,
                                               int photo, int container,
                                               std::vector<std::uint8_t>& marks) {
  const Size image = state.ImageSize();
  BlobRecord& level = state.m_blobs[i];
  if (!UniteRecordRunShapes(level, state.m_blobs[photo], image)) return ZS_FAILED;
  level.m_box = Union(level.m_box, state.m_blobs[photo].m_box);
  scratch.PaintForeground(level.m_runs, level.m_box.Rows());
  MarkCoveredContent(state, scratch, i, photo, marks);

  AdoptOutline(level, TraceOutline(scratch.Map(), level.m_box.y0));
  level.m_isLevelBlob = false;
  level.m_isPhotoBlob = true;
  level.m_isContainer = true;
  AdoptContainedBlobs(state.m_blobs, i);
  if (!RebuildFromOutline(level, image)) return ZS_FAILED;
  if (container < i) level.m_level = state.m_blobs[container].m_level;
  RemoveMarked(state, marks);
  scratch.Clear();
  return ZS_OK;
}

// A piece of the same picture straddles the level blob's edge, so both share the container.
[[nodiscard]] ZoningStatus ExamineOverlappingPhotos(ZoningState& state, ScratchMap& scratch,
                                                    int i) {
  std::vector<std::uint8_t> marks(state.m_blobs.size());
  // The level blob's container changes only with the list, when a photo is absorbed; until then
  // the search would give the same answer for every photo.
  std::optional<std::optional<int>> knownLevelContainer;
  for (int j = LevelBlobCount(state); j < CountOf(state); ++j) {
    const BlobRecord& level = state.m_blobs[i];
    const BlobRecord& photo = state.m_blobs[j];
    if (!IsLoosePhoto(photo) || !BoxesOverlap(level.m_box, photo.m_box)) continue;
    const std::int64_t common = MeasureRunShapeOverlap(level, photo);
    if (common < 1 || common >= photo.m_area || level.m_area < 1 || photo.m_area < 1) continue;
    const bool joins = OverlapJoins(common, level, photo, state.m_resolution);
    marks[j] = 1;
    const int candidates = LevelBlobCount(state);
    if (!knownLevelContainer) {
      knownLevelContainer = FindContainingBlob(state.m_blobs, candidates, i, state.ImageSize());
    }
    const std::optional<int> levelContainer = *knownLevelContainer;
    const std::optional<int> photoContainer =
        FindContainingBlob(state.m_blobs, candidates, j, state.ImageSize());
    if (!levelContainer || !photoContainer) return ZS_FAILED;
    if (joins && *levelContainer != i && *levelContainer == *photoContainer) {
      if (AbsorbIntoLevelBlob(state, scratch, i, j, *levelContainer, marks) == ZS_FAILED)
        return ZS_FAILED;
      knownLevelContainer.reset();
    }
    std::ranges::fill(marks, 0);
  }
  return ZS_OK;
}

// ---- Photo blobs absorb touching blobs.

enum JoinMark : std::uint8_t { kNotJoined = 0, kJoined = 1, kJoinedAsSpeck = 2 };

struct TouchLengths {
  int margin;     // Runs this close count as touching.
  int smallSide;  // Both sides below it make a blob small.
};

TouchLengths TouchLengthsFor(Resolution dpi) {
  const int unit = dpi.Mean();
  return {LengthOf(unit, kTouchMarginInches), LengthOf(unit, kSmallSideInches)};
}

bool IsGrowablePhoto(const BlobRecord& blob) {
  return IsLoosePhoto(blob) && std::ssize(blob.m_outline) > kRectangleVertexCount;
}

// The map holds the photo's filled silhouette.
JoinMark TouchJoin(const LabelMap& silhouette, const BlobRecord& photo, const BlobRecord& other,
                   TouchLengths lengths) {
  const double areaRatio =
      photo.m_area < 1 ? 0 : static_cast<double>(other.m_area) / static_cast<double>(photo.m_area);
  const bool small =
      other.m_box.Width() < lengths.smallSide && other.m_box.Height() < lengths.smallSide;
  if (small && areaRatio < kSpeckAreaRatio) return kJoinedAsSpeck;
  if (RunShapeShareNotBackground(silhouette, other.m_runs) >= kSilhouetteShare) return kJoined;
  const double alongEdge = CountTouchingRows(photo, other) - kAreaRatioWeight * areaRatio;
  if (alongEdge < kAlongEdgeShare) return kNotJoined;
  if (other.m_isPhotoBlob || RunShapeShareInRect(other.m_runs, photo.m_box) > kInsideBoxShare)
    return kJoined;
  return kNotJoined;
}

void PaintSilhouette(ScratchMap& scratch, const BlobRecord& photo) {
  scratch.PaintForeground(photo.m_runs);
  FillSpansInRect(scratch.Map(), photo.m_box, kLabelMark);
  scratch.Include(photo.m_box);
}

// The first region that holds a pixel of the photo, or the first of all.
std::optional<ShapeRecord> RegionOfPhoto(std::vector<ShapeRecord> regions,
                                         const BlobRecord& photo) {
  if (regions.empty()) return std::nullopt;
  const auto holder = std::ranges::find_if(regions, [&](const ShapeRecord& region) {
    return MeasureRunShapeOverlap(region, photo) >= 1;
  });
  return std::move(holder == regions.end() ? regions.front() : *holder);
}

// Specks vanish into the photo wherever they lie; other joiners must be part of the traced shape.
void KeepJoinersOutside(const ShapeRecord& region, std::span<const BlobRecord> blobs,
                        std::vector<std::uint8_t>& marks) {
  for (std::size_t k = 0; k < marks.size(); ++k) {
    if (marks[k] == kJoined && MeasureRunShapeOverlap(region, blobs[k]) < 1) marks[k] = kNotJoined;
  }
}

[[nodiscard]] ZoningStatus RebuildGrownPhoto(ZoningState& state, ScratchMap& scratch, int i,
                                             const Box& united, int gapLimit,
                                             std::vector<std::uint8_t>& marks) {
  LabelMap& map = scratch.Map();
  ReplaceValueInRect(map, united, kLabelMark, kLabelBackground);
  for (int k = 0; k < CountOf(state); ++k) {
    if (marks[k]) scratch.PaintForeground(state.m_blobs[k].m_runs);
  }
  scratch.Include(united);
  CloseRowGapsInRect(map, united, gapLimit);
  CloseColumnGapsInRect(map, united, gapLimit);

  BlobRecord& photo = state.m_blobs[i];
  const std::optional<ShapeRecord> region =
      RegionOfPhoto(TraceWindowRegions(CropMap(map, united)), photo);
  if (region) {
    KeepJoinersOutside(*region, state.m_blobs, marks);
    AdoptOutline(photo, region->m_outline);
  }
  photo.m_isLevelBlob = false;
  photo.m_isPhotoBlob = true;
  if (!RebuildFromOutline(photo, state.ImageSize())) return ZS_FAILED;
  RemoveMarked(state, marks);
  return ZS_OK;
}

[[nodiscard]] ZoningStatus GrowPhoto(ZoningState& state, ScratchMap& scratch, int i,
                                     TouchLengths lengths) {
  std::vector<std::uint8_t> marks(state.m_blobs.size(), kNotJoined);
  int absorbed = 1;
  bool silhouettePainted = false;
  const BlobRecord& photo = state.m_blobs[i];
  Box united = photo.m_box;
  const Box reach = Grown(photo.m_box, lengths.margin, lengths.margin);
  for (int j = 0; j < CountOf(state); ++j) {
    const BlobRecord& other = state.m_blobs[j];
    if (j == i || other.m_isLevelBlob || !BoxesOverlap(other.m_box, reach) ||
        !RunShapesTouch(photo, other, lengths.margin - 1)) {
      continue;
    }
    if (!silhouettePainted) PaintSilhouette(scratch, photo);
    silhouettePainted = true;
    marks[j] = TouchJoin(scratch.Map(), photo, other, lengths);
    if (marks[j] == kNotJoined) continue;
    united = Union(united, other.m_box);
    ++absorbed;
  }
  ZoningStatus status = ZS_OK;
  if (absorbed > 1)
    status = RebuildGrownPhoto(state, scratch, i, united, lengths.margin - 1, marks);
  scratch.Clear();
  return status;
}

}  // namespace

ZoningStatus MergePhotoBlobs(ZoningState& state) {
  if (state.m_blobs.size() < 2) return ZS_OK;
  ScratchMap scratch(state.ImageSize());
  for (int i = 0; i < LevelBlobCount(state); ++i) {
    if (ExamineOverlappingPhotos(state, scratch, i) == ZS_FAILED) return ZS_FAILED;
  }
  const TouchLengths lengths = TouchLengthsFor(state.m_resolution);
  for (int i = 0; i < CountOf(state); ++i) {
    if (!IsGrowablePhoto(state.m_blobs[i])) continue;
    if (GrowPhoto(state, scratch, i, lengths) == ZS_FAILED) return ZS_FAILED;
  }
  state.m_levelBlobCount = LevelBlobCount(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
