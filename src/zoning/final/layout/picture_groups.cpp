// A photo that the page's tones broke up comes out as neighbouring regions under one background,
// most of them photo. The engine's grouping finds such neighbours; a group that fills its box and
// is nearly all picture, with hardly any text and no long text among it, is one photo again. Its
// rectangle is taken at the skew of its members, each weighing with its area.

#include "zoning/final/layout/picture_groups.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/skew_frame.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/region_groups.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

constexpr double kLeastBoxFill = 0.8;
constexpr double kLeastPhotoShare = 0.8;
constexpr double kLeastPictureShare = 0.9;
constexpr double kLeastNonTextShare = 0.95;
// Text of more lines than this is no caption inside a photo.
constexpr int kMostTextParts = 3;
// Parent steps taken in search of the group's background.
constexpr int kMaxAncestorSteps = 11;
// How far the group's photo score is raised above its members' evidence.
constexpr double kPhotoConfidence = 0.05;

struct GroupSums {
  std::vector<int> members;  // The first is the region the group was found at.
  std::int64_t area = 0;
  std::int64_t photo = 0;
  std::int64_t picture = 0;  // Photo and drawing.
  std::int64_t text = 0;
  int mostTextParts = 0;
  Box box;
};

int GroupedCount(const ZoningState& state) {
  return static_cast<int>(std::min(state.m_groupIds.size(), state.m_regions.size()));
}

void AddMember(GroupSums& sums, const RegionRecord& member, int j) {
  sums.box = sums.members.empty() ? member.m_box : Union(sums.box, member.m_box);
  sums.members.push_back(j);
  sums.area += member.m_area;
  if (member.m_type == RegionClass::PHOTO) sums.photo += member.m_area;
  if (member.m_type == RegionClass::PHOTO || member.m_type == RegionClass::DRAWING) {
    sums.picture += member.m_area;
  }
  if (member.m_type == RegionClass::TEXT) {
    sums.text += member.m_area;
    sums.mostTextParts = std::max(sums.mostTextParts, member.m_partCount);
  }
}

GroupSums SumGroup(const ZoningState& state, int k) {
  GroupSums sums;
  const int group = state.m_groupIds[k];
  for (int j = k; j < GroupedCount(state); ++j) {
    if (state.m_groupIds[j] == group) AddMember(sums, state.m_regions[j], j);
  }
  return sums;
}

double ShareOf(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// Drawings alone never pass: their share of the picture area must stay below a third.
bool IsMostlyPhoto(const GroupSums& sums) {
  const double fill = ShareOf(sums.area, sums.box.Area());
  const double photo = ShareOf(sums.photo, sums.area);
  const double picture = ShareOf(sums.picture, sums.area);
  const double text = ShareOf(sums.text, sums.area);
  return fill >= kLeastBoxFill && (photo >= kLeastPhotoShare || picture >= kLeastPictureShare) &&
         3 * photo >= 2 * picture && 1 - text >= kLeastNonTextShare &&
         sums.mostTextParts <= kMostTextParts;
}

void ClearGroup(ZoningState& state, int group) {
  for (int& id : state.m_groupIds) {
    if (id == group) id = kNone;
  }
}

// The nearest background-level ancestor of the region, or the last region met on the way up;
// none when the region's parent is no region.
int GroupParent(const ZoningState& state, int k) {
  int parent = kNone;
  int index = state.m_regions[k].m_parent;
  for (int step = 0; step < kMaxAncestorSteps && IsRegionIndex(state, index); ++step) {
    parent = index;
    if (state.m_regions[index].m_isBackgroundLevel) break;
    index = state.m_regions[index].m_parent;
  }
  return parent;
}

double MeanSkew(const ZoningState& state, const GroupSums& sums) {
  double weighted = 0;
  double weight = 0;
  for (const int j : sums.members) {
    const RegionRecord& member = state.m_regions[j];
    weighted += static_cast<double>(member.m_area) * member.m_skew;
    weight += static_cast<double>(member.m_area);
  }
  return weight > 0 ? weighted / weight : 0;
}

// Upright text lines unless more of the area reads down the page.
int GroupOrientation(const ZoningState& state, const GroupSums& sums) {
  std::int64_t across = 0;
  std::int64_t down = 0;
  for (const int j : sums.members) {
    const RegionRecord& member = state.m_regions[j];
    if (MatchesOrientation(member.m_orientation, kTextAlongRows)) across += member.m_area;
    if (MatchesOrientation(member.m_orientation, kTextDownColumns)) down += member.m_area;
  }
  return across < down ? kTextDownColumns : kTextAlongRows;
}

// The members' extent in the frame of the skew; nothing when no member has a vertex.
std::optional<FrameBounds> GroupExtent(const ZoningState& state, const GroupSums& sums,
                                       const SkewFrame& frame) {
  std::optional<FrameBounds> extent;
  for (const int j : sums.members) {
    for (const Point vertex : state.m_regions[j].m_outline) {
      const double u = frame.Along(vertex);
      const double v = frame.Across(vertex);
      if (!extent) extent = FrameBounds{u, u, v, v};
      extent->umin = std::min(extent->umin, u);
      extent->umax = std::max(extent->umax, u);
      extent->vmin = std::min(extent->vmin, v);
      extent->vmax = std::max(extent->vmax, v);
    }
  }
  return extent;
}

// Appends the group's photo rectangle; false, with nothing changed, when no rectangle could be
// made from it.
bool AppendGroupPhoto(ZoningState& state, int k, const GroupSums& sums) {
  const double skew = MeanSkew(state, sums);
  const std::optional<FrameBounds> extent = GroupExtent(state, sums, SkewFrame(skew));
  if (!extent) return false;
  const int index = static_cast<int>(state.m_regions.size());
  const int parent = GroupParent(state, k);
  RectangleRegionRequest request;
  request.memberLimit = static_cast<int>(state.m_groupIds.size());
  request.member = k;
  request.confidence = kPhotoConfidence;
  request.type = RegionClass::PHOTO;
  request.angle = skew;
  request.orientation = GroupOrientation(state, sums);
  request.parent = parent == kNone ? index : parent;  // Without one it is a root.
  request.umin = extent->umin;
  request.umax = extent->umax;
  request.vmin = extent->vmin;
  request.vmax = extent->vmax;
  if (AppendRectangleRegion(state, request) == ZS_FAILED) return false;
  if (std::ssize(state.m_regions) != index + 1) return false;
  state.m_regions.back().m_partCount = 0;
  return true;
}

void RemoveGroup(ZoningState& state, int group) {
  for (int c = 0; c < GroupedCount(state);) {
    if (state.m_groupIds[c] == group) {
      RemoveRegion(state, c);
    } else {
      ++c;
    }
  }
}

// A group reduced to one region that is no rectangle yet only gains photo evidence.
void RaisePhotoEvidence(ZoningState& state, int k) {
  RegionRecord& region = state.m_regions[k];
  BoostClassScore(region.m_scores, kPhotoConfidence, RegionClass::PHOTO);
  region.m_partCount = 0;
  state.m_groupIds[k] = kNone;
}

// Returns whether the group was replaced, so that index k holds another region now.
bool ResolveGroup(ZoningState& state, int k) {
  const int group = state.m_groupIds[k];
  const GroupSums sums = SumGroup(state, k);
  const bool alone = sums.members.size() == 1;
  if (alone && state.m_regions[k].HasRectangleOutline()) {
    state.m_groupIds[k] = kNone;
    return false;
  }
  if (!IsMostlyPhoto(sums)) {
    ClearGroup(state, group);
    return false;
  }
  if (alone) {
    RaisePhotoEvidence(state, k);
    return false;
  }
  if (!AppendGroupPhoto(state, k, sums)) {
    ClearGroup(state, group);
    return false;
  }
  RemoveGroup(state, group);
  return true;
}

}  // namespace

ZoningStatus MergePhotoGroups(ZoningState& state) {
  if (GroupRegions(state) == ZS_FAILED) {
    // A member whose rectangle encloses no pixel row leaves the page ungrouped.
    std::ranges::fill(state.m_groupIds, kNone);
    return ZS_OK;
  }
  for (int k = 0; k < GroupedCount(state); ++k) {
    if (state.m_groupIds[k] == kNone) continue;
    if (ResolveGroup(state, k)) --k;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
