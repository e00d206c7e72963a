#include "zoning/regions/zone_cleanup.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/box_search.h"
#include "zoning/core/level_map.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/core/skew_frame.h"
#include "zoning/regions/group_merge.h"

namespace vesparol::zoning {
namespace {

// An overlap is a thin sliver at the neighbour's edge when it holds this little of the larger
// blob and spans at most this much of the neighbour's box in one direction.
constexpr double kSliverMaxShare = 0.05;
constexpr double kSliverMaxSpan = 0.25;
// A sliver holding less ink than this is given up rather than swallowed.
constexpr double kSliverMaxInkSquareInches = 0.015;

// Ink is what differs in gray level from the area the zone lies on.
Label ReferenceLevelCode(const ZoningState& state, const BlobRecord& zone) {
  const int level = IsBlobIndex(state, zone.m_parent) ? state.m_blobs[zone.m_parent].m_level : 0;
  return LevelCode(level, state.m_levelCount);
}

double InverseUnit(int unit) { return unit > 0 ? 1.0 / unit : 1.0; }

// Each use leaves the map all background again, so that it need not be cleared.
void MakeImageSized(LabelMap& scratch, Size image) {
  if (scratch.Extent() != image) scratch = LabelMap(image);
}

// ---- Overlaps with other text blobs.

// Photo blobs, the zone's own parent and children, and the rest of its group stay out.
bool MeetsTextNeighbour(const ZoningState& state, const TextGroupingWork& work, int group, int zone,
                        int j) {
  const BlobRecord& zoneBlob = state.m_blobs[zone];
  if (j == zone || !BoxesOverlap(work.boxes[j], zoneBlob.m_box)) return false;
  const BlobRecord& blob = state.m_blobs[j];
  return j != zoneBlob.m_parent && work.features[j].m_groupId != group && blob.m_parent != zone &&
         !blob.m_isPhotoBlob;
}

double SpanShare(Range common, Range whole) {
  return whole.Length() != 0 ? static_cast<double>(common.Length()) / whole.Length() : 0.0;
}

bool IsThinSliver(const BlobRecord& zone, const BlobRecord& blob, std::int64_t common) {
  const double share = Share(common, std::max(zone.m_area, blob.m_area));
  const Box both = Intersection(zone.m_box, blob.m_box);
  const double across = SpanShare(both.Columns(), blob.m_box.Columns());
  const double down = SpanShare(both.Rows(), blob.m_box.Rows());
  return share <= kSliverMaxShare && (across <= kSliverMaxSpan || down <= kSliverMaxSpan);
}

bool HoldsLittleInk(const ZoningState& state, const BlobRecord& zone, const BlobRecord& blob) {
  const std::int64_t ink =
      MeasureRunShapeIntersection(zone, blob, state.m_levelMap, ReferenceLevelCode(state, zone))
          .differing;
  const double inverseUnit = InverseUnit(state.Unit());
  return ink * inverseUnit * inverseUnit < kSliverMaxInkSquareInches;
}

struct Cleanup {
  ZoningStatus status = ZS_OK;
  bool done = false;
};

// The zone gives the common pixels up when what is left of it stays in one piece.
Cleanup GiveUpSliver(ZoningState& state, int zone, int j, LabelMap& scratch) {
  MakeImageSized(scratch, state.ImageSize());
  BlobRecord& zoneBlob = state.m_blobs[zone];
  FillRunShape(scratch, zoneBlob.m_runs);
  EraseRunShapeIntersection(scratch, zoneBlob, state.m_blobs[j]);
  std::optional<OutlinePolygon> outline;
  const bool onePiece = HasSeveralRegionsInRect(scratch, zoneBlob.m_box) == 1;
  if (onePiece) outline = TraceOutline(scratch, zoneBlob.m_box.y0);
  EraseRunShape(scratch, zoneBlob.m_runs);
  if (!onePiece) return {};
  zoneBlob.m_outline = outline ? std::move(*outline) : BoxRectangle(zoneBlob.m_box);
  zoneBlob.ComputeBounds();
  if (!RebuildTextZoneRuns(zoneBlob, state.ImageSize())) return {ZS_FAILED};
  return {ZS_OK, true};
}

// A zone that lies inside the blob it swallows takes that blob's place among the parents.
void TakePlaceOf(ZoningState& state, int zone, int j) {
  BlobRecord& zoneBlob = state.m_blobs[zone];
  const BlobRecord& blob = state.m_blobs[j];
  if (!BoxInsideBox(zoneBlob.m_box, blob.m_box) ||
      !PolygonContainedIn(zoneBlob.m_outline, blob.m_outline))
    return;
  zoneBlob.m_parent = blob.m_parent == j ? zone : blob.m_parent;
  for (int k = 0; k < std::ssize(state.m_blobs); ++k) {
    if (k != zone && k != j && state.m_blobs[k].m_parent == j) state.m_blobs[k].m_parent = zone;
  }
  if (blob.m_isContainer) zoneBlob.m_isContainer = true;
}

// The outline around both; the union box's rectangle when nothing can be traced.
OutlinePolygon TraceUnion(ZoningState& state, int zone, int j, LabelMap& scratch) {
  MakeImageSized(scratch, state.ImageSize());
  BlobRecord& zoneBlob = state.m_blobs[zone];
  const BlobRecord& blob = state.m_blobs[j];
  FillRunShape(scratch, zoneBlob.m_runs);
  FillRunShape(scratch, blob.m_runs);
  const Box both = Union(zoneBlob.m_box, blob.m_box);
  std::optional<OutlinePolygon> outline = TraceOutline(scratch, both.y0);
  EraseRunShape(scratch, zoneBlob.m_runs);
  EraseRunShape(scratch, blob.m_runs);
  if (!outline) return BoxRectangle(both);
  DirectionVote vote;
  vote.Count(zoneBlob);
  vote.Count(blob);
  vote.ApplyTo(zoneBlob);
  return std::move(*outline);
}

struct Swallowed {
  ZoningStatus status = ZS_OK;
  int zone = kNone;
};

Swallowed Swallow(ZoningState& state, TextGroupingWork& work, int group, int zone, int j,
                  LabelMap& scratch) {
  TakePlaceOf(state, zone, j);
  work.features[j].m_groupId = group;
  BlobRecord& zoneBlob = state.m_blobs[zone];
  zoneBlob.m_outline = TraceUnion(state, zone, j, scratch);
  zoneBlob.ComputeBounds();
  if (!RebuildTextZoneRuns(zoneBlob, state.ImageSize())) return {ZS_FAILED, zone};
  return {ZS_OK, RemoveTextBlob(state, work, j, zone)};
}

struct Overlap {
  bool shared = false;  // The two share pixels and the zone does not lie wholly under the blob.
  std::int64_t common = 0;
};

Overlap MeasureOverlap(const BlobRecord& zone, const BlobRecord& blob) {
  const std::int64_t common = MeasureRunShapeOverlap(zone, blob);
  return {common >= 1 && common != zone.m_area, common};
}

// The zone's own box changes as it swallows and gives up, and its filed box falls behind; that
// does not matter, as the zone is never its own neighbour, and no other blob's box changes.
Swallowed CleanUpOverlaps(ZoningState& state, TextGroupingWork& work, int group, int zone,
                          LabelMap& scratch) {
  BlobBoxes(state, work);
  // From the zone's box as it stands: it grows with each swallowed blob.
  const auto nextFrom = [&](int from) {
    return NextOverlappingBox(work.boxes, state.m_blobs[zone].m_box, from);
  };
  for (int j = nextFrom(0); j < std::ssize(work.boxes);) {
    if (!MeetsTextNeighbour(state, work, group, zone, j)) {
      j = nextFrom(j + 1);
      continue;
    }
    const BlobRecord& zoneBlob = state.m_blobs[zone];
    const BlobRecord& blob = state.m_blobs[j];
    const Overlap overlap = MeasureOverlap(zoneBlob, blob);
    if (!overlap.shared) {
      j = nextFrom(j + 1);
      continue;
    }
    if (IsThinSliver(zoneBlob, blob, overlap.common) && HoldsLittleInk(state, zoneBlob, blob)) {
      const Cleanup cleanup = GiveUpSliver(state, zone, j, scratch);
      if (cleanup.status == ZS_FAILED) return {ZS_FAILED, zone};
      if (cleanup.done) {
        j = nextFrom(j + 1);
        continue;
      }
    }
    const Swallowed swallowed = Swallow(state, work, group, zone, j, scratch);
    if (swallowed.status == ZS_FAILED) return swallowed;
    zone = swallowed.zone;
    // Blob j has left the list: the next one has taken its place.
    j = nextFrom(j);
  }
  return {ZS_OK, zone};
}

// ---- The rectangle.

// At the group's skew around the zone's outline, or the zone's box for an upright group. The
// group's skew is its first member's as the group was framed: after a split the zone may be
// another member, at a skew of its own.
OutlinePolygon ZoneRectangle(const BlobRecord& zone, const TextGroupFrame& group, Size image) {
  if (!group.skewed || zone.m_outline.empty()) return BoxRectangle(zone.m_box);
  const SkewFrame frame(group.skew);
  return frame.Rectangle(frame.Bounds(zone.m_outline), image);
}

// Level blobs, the zone's parent and its children may lie under the rectangle.
bool RectangleReachesNeighbour(const ZoningState& state, TextGroupingWork& work,
                               const RegionRecord& rectangle, int zone) {
  const BlobRecord& zoneBlob = state.m_blobs[zone];
  const std::vector<Box>& boxes = BlobBoxes(state, work);
  const int count = static_cast<int>(boxes.size());
  for (int j = NextOverlappingBox(boxes, zoneBlob.m_box, 0); j < count;
       j = NextOverlappingBox(boxes, zoneBlob.m_box, j + 1)) {
    if (j == zone) continue;
    const BlobRecord& blob = state.m_blobs[j];
    if (blob.m_parent == zone || blob.m_isLevelBlob || j == zoneBlob.m_parent ||
        !BoxesOverlap(blob.m_box, rectangle.m_box))
      continue;
    if (MeasureRunShapeOverlap(rectangle, blob) > 0) return true;
  }
  return false;
}

ZoningStatus FitRectangle(ZoningState& state, TextGroupingWork& work, const TextGroupFrame& group,
                          int zone) {
  BlobRecord& zoneBlob = state.m_blobs[zone];
  if (zoneBlob.HasRectangleOutline()) return ZS_OK;
  std::optional<ShapeRecord> shape =
      ShapeFromOutline(ZoneRectangle(zoneBlob, group, state.ImageSize()), state.ImageSize());
  if (!shape) return ZS_FAILED;
  RegionRecord& rectangle = work.innerRectangle;
  rectangle.ReplaceShape(std::move(*shape));
  if (!RectangleReachesNeighbour(state, work, rectangle, zone))
    state.m_blobs[zone].ReplaceShape(static_cast<const ShapeRecord&>(rectangle));
  return ZS_OK;
}

}  // namespace

ZoningStatus CleanUpTextZone(ZoningState& state, TextGroupingWork& work,
                             const TextGroupFrame& frame, int zone, LabelMap& scratch) {
  const Swallowed cleaned = CleanUpOverlaps(state, work, frame.group, zone, scratch);
  if (cleaned.status == ZS_FAILED) return ZS_FAILED;
  const ZoningStatus fitted = FitRectangle(state, work, frame, cleaned.zone);
  RefileBlobBox(state, work, cleaned.zone);
  return fitted;
}

}  // namespace vesparol::zoning
