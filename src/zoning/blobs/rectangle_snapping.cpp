// Snapping runs on a temporary region, since the rectangle measures are the regions'. A blob
// passes when its outline is a turned rectangle and fills it: level blobs must fill nine tenths,
// photos, whose corners and highlights break their outline, a tenth. A photo is snapped only when
// its rectangle would stay inside the level blob it sits on (a page-sized one always holds it)
// and would cut into no other photo blob. A snapped photo that is no container is a picture whose
// inside belongs to it: every blob inside the rectangle goes, and so does the content left there.

#include "zoning/blobs/rectangle_snapping.h"

#include <utility>

#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/blobs/blob_runs.h"
#include "zoning/blobs/blob_transfer.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/rectangular_outline.h"
#include "zoning/core/shape_overlap.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

constexpr double kLevelBlobMinFill = 0.9;
constexpr double kPhotoBlobMinFill = 0.1;

struct SnapCandidate {
  ZoningStatus status = ZS_OK;
  bool passes = false;
};

SnapCandidate TestRectangle(RegionRecord& region, const ZoningState& state, double minimumFill) {
  const RectangleTest test = TestRectangularOutline(region, state.ImageSize(), state.m_resolution);
  if (test.status == ZS_FAILED) return {ZS_FAILED, false};
  return {ZS_OK, test.isRectangle && MeasureRectangleFill(region) >= minimumFill};
}

// A photo may leave a level blob that is smaller than the image only where it lies inside it.
bool StaysInsideParent(const ZoningState& state, int i, int levelBlobCount) {
  const BlobRecord& blob = state.m_blobs[i];
  const int parent = blob.m_parent;
  if (parent < 0 || parent >= levelBlobCount) return true;
  const BlobRecord& level = state.m_blobs[parent];
  const bool smallerThanImage =
      level.m_box.Height() < state.Height() || level.m_box.Width() < state.Width();
  return !smallerThanImage || PolygonInsidePolygon(blob.m_outline, level.m_outline);
}

struct NeighbourTest {
  ZoningStatus status = ZS_OK;
  bool cutsIn = false;
};

// Another photo blob that the rectangle reaches into without holding it. The search stops at the
// first; every photo blob looked at on the way keeps the run shape the look built.
NeighbourTest CutsIntoOtherPhoto(ZoningState& state, RegionRecord& region, int i,
                                 int levelBlobCount) {
  for (int c = levelBlobCount; c < std::ssize(state.m_blobs); ++c) {
    BlobRecord& other = state.m_blobs[c];
    if (c == i || !other.m_isPhotoBlob) continue;
    const RowOverlap overlap = RegionOverlapsBlob(region, other, state.Height());
    if (overlap == RowOverlap::kBadOutline) return {ZS_FAILED, false};
    if (overlap == RowOverlap::kOverlapping &&
        !PolygonInsidePolygon(other.m_outline, region.m_outline)) {
      return {ZS_OK, true};
    }
  }
  return {ZS_OK, false};
}

// Removes, from the whole list, the blobs inside the rectangle; returns i and the level blob
// count as they are after the removals.
struct Swallowed {
  ZoningStatus status = ZS_OK;
  int i = 0;
  int levelBlobCount = 0;
};

Swallowed SwallowBlobsInside(ZoningState& state, RegionRecord& region, int i, int levelBlobCount) {
  Swallowed result{ZS_OK, i, levelBlobCount};
  for (int c = 0; c < std::ssize(state.m_blobs);) {
    if (c == result.i) {
      ++c;
      continue;
    }
    const RowOverlap overlap = RegionOverlapsBlob(region, state.m_blobs[c], state.Height());
    if (overlap == RowOverlap::kBadOutline) return {ZS_FAILED, result.i, result.levelBlobCount};
    if (overlap != RowOverlap::kOverlapping ||
        !PolygonInsidePolygon(state.m_blobs[c].m_outline, region.m_outline)) {
      ++c;
      continue;
    }
    RemoveFromList(state.m_blobs, c);
    if (c < result.i) --result.i;
    if (c < result.levelBlobCount) --result.levelBlobCount;
  }
  return result;
}

}  // namespace

ZoningStatus SnapLevelBlobsToRectangles(ZoningState& state, int levelBlobCount) {
  for (int i = 0; i < levelBlobCount && i < std::ssize(state.m_blobs); ++i) {
    RegionRecord region = CopyBlobToRegion(state.m_blobs[i]);
    const SnapCandidate candidate = TestRectangle(region, state, kLevelBlobMinFill);
    if (candidate.status == ZS_FAILED) return ZS_FAILED;
    if (!candidate.passes) continue;
    SnapToSkewedRectangle(region, state.ImageSize());
    CopyRegionToBlob(region, state.m_blobs[i]);
  }
  for (int i = 0; i < levelBlobCount && i < std::ssize(state.m_blobs); ++i) {
    if (!EnsureBlobRuns(state.m_blobs[i], state.Height())) return ZS_FAILED;
  }
  return ZS_OK;
}

PhotoSnapping SnapPhotoBlobsToRectangles(ZoningState& state, int levelBlobCount) {
  PhotoSnapping result{ZS_OK, levelBlobCount};
  for (int i = result.levelBlobCount; i < std::ssize(state.m_blobs); ++i) {
    if (!state.m_blobs[i].m_isPhotoBlob) continue;
    RegionRecord region = CopyBlobToRegion(state.m_blobs[i]);
    const SnapCandidate candidate = TestRectangle(region, state, kPhotoBlobMinFill);
    if (candidate.status == ZS_FAILED) return {ZS_FAILED, result.levelBlobCount};
    bool snap = candidate.passes && StaysInsideParent(state, i, result.levelBlobCount);
    if (snap) {
      SnapToSkewedRectangle(region, state.ImageSize());
      region.m_runs = ScanConvertPolygon(region.m_outline, state.Height());
      if (region.m_runs.IsEmpty()) return {ZS_FAILED, result.levelBlobCount};
    }
    // The neighbours are looked at whether or not the photo snaps. The runs the look builds stay
    // with them, and the final refresh of missing runs recounts the areas only of blobs without.
    const NeighbourTest neighbours = CutsIntoOtherPhoto(state, region, i, result.levelBlobCount);
    if (neighbours.status == ZS_FAILED) return {ZS_FAILED, result.levelBlobCount};
    if (!snap || neighbours.cutsIn) continue;
    CopyRegionToBlob(region, state.m_blobs[i]);
    if (state.m_blobs[i].m_isContainer) continue;
    EraseRunShape(state.m_labelMap, region.m_runs);
    const Swallowed swallowed = SwallowBlobsInside(state, region, i, result.levelBlobCount);
    result.levelBlobCount = swallowed.levelBlobCount;
    if (swallowed.status == ZS_FAILED) return {ZS_FAILED, result.levelBlobCount};
    i = swallowed.i;
  }
  return result;
}

}  // namespace vesparol::zoning
