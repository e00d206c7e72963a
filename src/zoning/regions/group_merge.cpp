#include "zoning/regions/group_merge.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/shape_measures.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// The group's members in ascending order. The merge keeps the list up to date as a split or a
// release takes members out of the group, so that no step looks through every blob for them.
using MemberList = std::vector<int>;

// The members painted, the gaps between them filled along rows and columns, and grown by a pixel
// so that the zone keeps a margin around its text.
Window BuildMemberMask(const ZoningState& state, const TextGroupFrame& frame) {
  Window mask(frame.widenedBox, state.ImageSize());
  for (const int k : frame.members)
    PaintRunShapeWindow(mask, state.m_blobs[k].m_runs, kLabelForeground);
  FillSpansInRect(mask, mask.Bounds(), kLabelForeground);
  DilateRows(mask);
  DilateColumns(mask);
  return mask;
}

// A blocking blob is drawn into the mask as current over the zone and mark beside it; these undo
// or confirm that. The mask holds neither label anywhere else, so only the rectangle the blob was
// drawn in, in the mask's own coordinates, needs looking at.
void RestoreMask(Window& mask, const Box& drawn) {
  ReplaceValueInRect(mask, drawn, kLabelMark, kLabelBackground);
  ReplaceValueInRect(mask, drawn, kLabelCurrent, kLabelForeground);
}

void CutFromMask(Window& mask, const Box& drawn) {
  ReplaceValueInRect(mask, drawn, kLabelMark, kLabelBackground);
  ReplaceValueInRect(mask, drawn, kLabelCurrent, kLabelBackground);
}

// The box of the runs inside the window, in the window's coordinates; empty when none is.
Box DrawnBox(const Window& mask, const RunShape& runs) {
  std::optional<Box> drawn;
  ForEachRun(runs, mask.BoxInImage(), [&](int y, Range run) {
    const Box row{run.start, run.end, y, y + 1};
    drawn = drawn ? Union(*drawn, row) : row;
  });
  if (!drawn) return {};
  return Translated(*drawn, {-mask.Origin().x, -mask.Origin().y});
}

void Unmark(TextGroupingWork& work, int j) { work.marks[j] = NeighbourMark::kNone; }

bool SharesPixels(const BlobRecord& blob, const ShapeRecord& shape) {
  return CountSharedPixels(blob, shape) > 0;
}

// The members that lie wholly off the piece the zone keeps.
std::vector<int> MembersOffPiece(const ZoningState& state, const std::vector<int>& members,
                                 const ShapeRecord& kept) {
  std::vector<int> off;
  for (const int k : members) {
    if (!SharesPixels(state.m_blobs[k], kept)) off.push_back(k);
  }
  return off;
}

// The cut leaves the mask in pieces. The zone keeps the largest; the members off it form a new
// group, and the zone moves to the lowest member left. False, with nothing changed, when no member
// would stay with the zone: the largest piece then holds only filled gaps.
bool SplitGroup(ZoningState& state, TextGroupingWork& work, Window& mask, MemberList& members,
                int& zone) {
  const std::vector<ShapeRecord> pieces = TraceRegions(mask);
  const int largest = LargestRegion(pieces);
  if (largest == kNone) return false;
  ShapeRecord kept = pieces[largest];
  kept.Translate(mask.Origin());
  const std::vector<int> off = MembersOffPiece(state, members, kept);
  if (off.size() == members.size()) return false;

  ClearMap(mask);
  FillRunShape(mask, pieces[largest].m_runs);
  const int newGroup = work.groupCount;
  const bool movesSome = !off.empty() || members.size() > 1;
  for (const int k : off) work.features[k].m_groupId = newGroup;
  // Both lists ascend, so what stays is what the two do not share.
  MemberList staying;
  std::ranges::set_difference(members, off, std::back_inserter(staying));
  zone = staying.front();
  if (off.empty()) {
    PaintRunShapeWindow(mask, state.m_blobs[zone].m_runs, kLabelForeground);
    for (const int k : staying) {
      if (k != zone) work.features[k].m_groupId = newGroup;
    }
    staying.resize(1);
  }
  members = std::move(staying);
  if (movesSome) ++work.groupCount;
  return true;
}

// A new group needs an id below the blob count, which bounds the splitting.
bool CanMakeGroup(const ZoningState& state, const TextGroupingWork& work) {
  return work.groupCount < std::ssize(state.m_blobs);
}

void CutOutBlockingBlob(ZoningState& state, TextGroupingWork& work, Window& mask,
                        MemberList& members, int j, int& zone) {
  const BlobRecord& blob = state.m_blobs[j];
  const bool hits = RunShapeHitsWindow(mask, blob);
  RenderRunShapeWindow(mask, blob.m_runs, {kLabelCurrent, kLabelMark});
  const Box drawn = DrawnBox(mask, blob.m_runs);
  const int pieces = hits ? HasSeveralRegionsInRect(mask, mask.Bounds()) : 1;
  if (pieces == 1) {
    CutFromMask(mask, drawn);
    return;
  }
  if (pieces == 0 || !CanMakeGroup(state, work) || !SplitGroup(state, work, mask, members, zone))
    RestoreMask(mask, drawn);
  Unmark(work, j);
}

// The region of the mask that holds the zone's own pixels; the first region when none does.
const ShapeRecord* ZoneRegion(const std::vector<ShapeRecord>& regions, const BlobRecord& zone) {
  if (regions.empty()) return nullptr;
  for (const ShapeRecord& region : regions) {
    if (SharesPixels(zone, region)) return &region;
  }
  return &regions.front();
}

// A member lying in another part of the mask is not part of the zone; it keeps its blob, out of
// every group, rather than being dropped with its text.
void ReleaseMembersApart(const ZoningState& state, TextGroupingWork& work, MemberList& members,
                         int zone, const std::vector<ShapeRecord>& regions,
                         const ShapeRecord& traced) {
  std::erase_if(members, [&](int k) {
    if (k == zone) return false;
    const BlobRecord& member = state.m_blobs[k];
    if (SharesPixels(member, traced)) return false;
    const bool elsewhere = std::ranges::any_of(
        regions, [&](const ShapeRecord& region) { return SharesPixels(member, region); });
    if (elsewhere) work.features[k].m_groupId = kNone;
    return elsewhere;
  });
}

void TraceZoneFromMask(ZoningState& state, TextGroupingWork& work, const Window& mask,
                       MemberList& members, int zone) {
  std::vector<ShapeRecord> regions = TraceRegions(mask);
  for (ShapeRecord& region : regions) region.Translate(mask.Origin());
  BlobRecord& blob = state.m_blobs[zone];
  const ShapeRecord* traced = ZoneRegion(regions, blob);
  if (traced == nullptr) {
    blob.m_outline = BoxRectangle(mask.BoxInImage());
  } else {
    ReleaseMembersApart(state, work, members, zone, regions, *traced);
    blob.m_outline = traced->m_outline;
  }
  blob.ComputeBounds();
}

// The first blob from `from` on that is marked as blocking; the mark count when none is. Most of
// a busy page's blobs carry no mark, which memchr passes over many at a time.
int NextBlocking(const std::vector<NeighbourMark>& marks, int from) {
  static_assert(sizeof(NeighbourMark) == 1);
  const int count = static_cast<int>(marks.size());
  if (from >= count) return count;
  const auto* const bytes = reinterpret_cast<const unsigned char*>(marks.data());
  const void* const found =
      std::memchr(bytes + from, static_cast<int>(NeighbourMark::kBlock), count - from);
  return found ? static_cast<int>(static_cast<const unsigned char*>(found) - bytes) : count;
}

// Blocking blobs that lie wholly inside the zone are held by it.
void AdoptEnclosedBlockers(ZoningState& state, const TextGroupingWork& work, int zone) {
  BlobRecord& container = state.m_blobs[zone];
  const int count = static_cast<int>(work.marks.size());
  for (int j = NextBlocking(work.marks, 0); j < count; j = NextBlocking(work.marks, j + 1)) {
    BlobRecord& blob = state.m_blobs[j];
    if (BoxInsideBox(blob.m_box, container.m_box) &&
        PolygonContainedIn(blob.m_outline, container.m_outline)) {
      container.m_isContainer = true;
      blob.m_parent = zone;
    }
  }
}

// Returns the zone, which a split may have moved.
int MergeAroundBlockers(ZoningState& state, TextGroupingWork& work, const TextGroupFrame& frame,
                        MemberList& members) {
  Window mask = BuildMemberMask(state, frame);
  int zone = frame.firstMember;
  const int count = static_cast<int>(work.marks.size());
  for (int j = NextBlocking(work.marks, 0); j < count; j = NextBlocking(work.marks, j + 1))
    CutOutBlockingBlob(state, work, mask, members, j, zone);
  if (members.size() > 1) {
    TraceZoneFromMask(state, work, mask, members, zone);
    AdoptEnclosedBlockers(state, work, zone);
  }
  return zone;
}

void TakeFrameRectangle(ZoningState& state, const TextGroupingWork& work,
                        const TextGroupFrame& frame) {
  BlobRecord& zone = state.m_blobs[frame.firstMember];
  zone.m_outline = frame.skewed ? work.outerRectangle.m_outline : BoxRectangle(frame.widenedBox);
  zone.ComputeBounds();
}

void VoteGroupDirection(ZoningState& state, const MemberList& members, int zone) {
  DirectionVote vote;
  for (const int k : members) vote.Count(state.m_blobs[k]);
  vote.ApplyTo(state.m_blobs[zone]);
}

// The entries of a work list that go with removed blobs.
template <typename Entry>
void RemoveWorkEntries(std::vector<Entry>& entries, const std::vector<bool>& removed) {
  int kept = 0;
  for (int k = 0; k < std::ssize(entries); ++k) {
    if (k < std::ssize(removed) && removed[k]) continue;
    if (kept != k) entries[kept] = std::move(entries[k]);
    ++kept;
  }
  entries.erase(entries.begin() + kept, entries.end());
}

// All at once, as removing them one by one from the first would leave the list. The zone is
// always a member; a group of the zone alone removes nothing.
int RemoveOtherMembers(ZoningState& state, TextGroupingWork& work, const MemberList& members,
                       int zone) {
  if (members.size() <= 1) return zone;
  std::vector<bool> removed(state.m_blobs.size());
  int removedBelowZone = 0;
  for (const int k : members) {
    if (k == zone) continue;
    removed[k] = true;
    if (k < zone) ++removedBelowZone;
  }
  RemoveWorkEntries(work.features, removed);
  RemoveWorkEntries(work.marks, removed);
  RemoveWorkEntries(work.boxes, removed);
  RemoveEntriesFromList(state.m_blobs, removed);
  return zone - removedBelowZone;
}

}  // namespace

MergedTextGroup MergeTextGroup(ZoningState& state, TextGroupingWork& work,
                               const TextGroupFrame& frame) {
  int zone = frame.firstMember;
  MemberList members = frame.members;
  if (frame.blockingCount == 0) {
    TakeFrameRectangle(state, work, frame);
  } else if (!frame.widenedBox.IsEmpty()) {
    zone = MergeAroundBlockers(state, work, frame, members);
  }
  VoteGroupDirection(state, members, zone);
  zone = RemoveOtherMembers(state, work, members, zone);
  RefileBlobBox(state, work, zone);
  if (!RebuildTextZoneRuns(state.m_blobs[zone], state.ImageSize())) return {ZS_FAILED, zone};
  return {ZS_OK, zone};
}

int RemoveTextBlob(ZoningState& state, TextGroupingWork& work, int blob, int zone) {
  if (blob < std::ssize(work.features)) work.features.erase(work.features.begin() + blob);
  if (blob < std::ssize(work.marks)) work.marks.erase(work.marks.begin() + blob);
  if (blob < std::ssize(work.boxes)) work.boxes.erase(work.boxes.begin() + blob);
  RemoveFromList(state.m_blobs, blob);
  return blob < zone ? zone - 1 : zone;
}

void DirectionVote::Count(const BlobRecord& blob) {
  if (!blob.m_orientationDecided) return;
  (blob.m_horizontalText ? horizontalArea : verticalArea) += blob.m_area;
}

void DirectionVote::ApplyTo(BlobRecord& zone) const {
  if (horizontalArea == verticalArea) return;
  zone.m_orientationDecided = true;
  zone.m_horizontalText = horizontalArea > verticalArea;
}

bool RebuildTextZoneRuns(BlobRecord& zone, Size image) {
  zone.m_isPhotoBlob = false;
  zone.m_isLevelBlob = false;
  zone.m_runs = ScanConvertPolygon(zone.m_outline, image.height);
  if (zone.m_runs.IsEmpty()) return false;
  zone.m_area = RunShapeArea(zone.m_runs, image);
  return true;
}

OutlinePolygon BoxRectangle(const Box& box) {
  return Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0});
}

}  // namespace vesparol::zoning
