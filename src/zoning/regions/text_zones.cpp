/*
 * Runs the grouping of blobs into text zones from measuring to cleanup, with one work record
 * carrying features and group count between the steps. Each group is finished before the next is
 * framed, and the first failure ends the run.
 */
#include "zoning/regions/text_zones.h"

#include "zoning/regions/group_decision.h"
#include "zoning/regions/group_features.h"
#include "zoning/regions/group_frames.h"
#include "zoning/regions/group_merge.h"
#include "zoning/regions/zone_cleanup.h"

namespace vesparol::zoning {
namespace {

[[nodiscard]] bool Failed(ZoningState& state, ZoningStatus status) {
  // Success is stored too, so the state holds the status of the latest step checked.
  state.m_status = status;
  return status == ZS_FAILED;
}

// Framed, merged into its first member, then cleaned against its neighbours and squared.
[[nodiscard]] ZoningStatus MergeGroup(ZoningState& state, TextGroupingWork& work, int group,
                                      LabelMap& scratch) {
  const FramedGroup framed = FrameTextGroup(state, work, group);
  if (Failed(state, framed.status)) return ZS_FAILED;
  // No frame without a failure means the group is skipped and the loop goes on.
  if (!framed.frame) return ZS_OK;
  const MergedTextGroup merged = MergeTextGroup(state, work, *framed.frame);
  if (Failed(state, merged.status)) return ZS_FAILED;
  if (merged.zone == kNone) return ZS_OK;
  const ZoningStatus cleaned = CleanUpTextZone(state, work, *framed.frame, merged.zone, scratch);
  return Failed(state, cleaned) ? ZS_FAILED : ZS_OK;
}

// Groups made by splitting are appended to the count and handled in turn.
[[nodiscard]] ZoningStatus MergeGroups(ZoningState& state, TextGroupingWork& work) {
  // Shared by all groups: cleanup sizes it to the image on first use and erases what it paints.
  LabelMap scratch;
  for (int group = 0; group < work.groupCount; ++group) {
    if (MergeGroup(state, work, group, scratch) == ZS_FAILED) return ZS_FAILED;
  }
  return ZS_OK;
}

}  // namespace

ZoningStatus GroupBlobsIntoTextZones(ZoningState& state) {
  if (state.ImageSize().IsEmpty() || state.m_blobs.empty()) return ZS_OK;
  TextGroupingWork work;
  // Entry k describes blob k, so a step that removes a blob must keep both lists aligned.
  work.features = MeasureBlobGroupFeatures(state);
  work.groupCount = DecideBlobGroups(state, work.features);
  GroupSingleTextBlobs(state, work);
  return MergeGroups(state, work);
}

}  // namespace vesparol::zoning
