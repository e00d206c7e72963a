// The frames of the text groups and the marks they put on their neighbours. A text group is
// merged into one zone that covers the box of its members; before that, every other blob that
// lies in the box is either taken into the group (a small sibling of the same text size that
// touches a member) or marked as blocking, so that the merge cuts it out of the zone.
//
// Text blobs left out of every group become groups of their own first, except large sparse ones,
// which are more likely frames or rules than text.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"
#include "zoning/regions/blob_group_features.h"

namespace vesparol::zoning {

enum class NeighbourMark : std::uint8_t {
  kNone,
  kAbsorb,  // Becomes a member of the group.
  kBlock,   // Stays apart; the merge cuts it out of the zone.
};

// What the grouping of text zones keeps while it runs, for one call.
struct TextGroupingWork {
  BlobFeatureList features;  // One entry for each blob; it moves with the list.
  int groupCount = 0;        // Group ids run from 0 to groupCount - 1; splitting adds more.
  int gap = 1;               // Pixels between a group's box and its widened box.
  // For the group in hand, one entry for each blob.
  std::vector<NeighbourMark> marks;
  // The blobs' boxes side by side, for the searches that look at every blob for those meeting a
  // box: a blob's record spans cache lines where its box takes a quarter of one. Filed when first
  // asked for; entries leave with removed blobs, and the zone's is filed again once the merge or
  // the clean-up has reshaped it, as no other blob's box changes while the groups are merged.
  std::vector<Box> boxes;
  // The frame of a skewed group, as 5-vertex outlines: the inner rectangle at the group's skew
  // around its members, and the outer one, widened by the gap. They keep their last outline from
  // group to group.
  RegionRecord innerRectangle;
  RegionRecord outerRectangle;
};

// The angle from which on a group's frame is turned with it.
inline constexpr double kSkewedGroupMinRadians = 0.008726646259972222;

// One group, ready to be merged. Its members are the blobs whose group id is `group`, the
// absorbed ones included.
struct TextGroupFrame {
  int group = kNone;
  // Their indexes in ascending order, so that the merge need not look through every blob again.
  // The merge keeps it while it cuts and releases blobs; once blobs are removed it is stale.
  std::vector<int> members;
  int firstMember = kNone;  // The lowest before any absorption: the blob that becomes the zone.
  bool skewed = false;      // The rectangles of TextGroupingWork hold its frame.
  double skew = 0;          // Radians: that of the first member, for the whole group.
  Box unionBox;    // Of the members; for a skewed group the inner rectangle's, grown by absorbed
                   // blobs.
  Box widenedBox;  // The union box grown by the gap and clamped to the image.
  int blockingCount = 0;  // Blobs marked kBlock.
};

// The gap for the length unit of the image.
int TextGroupGap(int unit);

// Gives every text blob without a group one of its own, unless it is large and sparse; sizes the
// marks and sets the gap.
void GroupSingleTextBlobs(const ZoningState& state, TextGroupingWork& work);

// The boxes of TextGroupingWork, filed from the blobs unless they are already.
const std::vector<Box>& BlobBoxes(const ZoningState& state, TextGroupingWork& work);

// Files the box of blob `zone` again, where the boxes are filed.
void RefileBlobBox(const ZoningState& state, TextGroupingWork& work, int zone);

struct FramedGroup {
  ZoningStatus status = ZS_OK;          // ZS_FAILED: a shape to compare crosses no image row.
  std::optional<TextGroupFrame> frame;  // Nothing for a group without members.
};

// Frames group `group` and marks its neighbours in work.marks; absorbed blobs get the group's id.
[[nodiscard]] FramedGroup FrameTextGroup(ZoningState& state, TextGroupingWork& work, int group);

}  // namespace vesparol::zoning
