// Candidates that meet, directly or through others, form a group. If together they have the size of
// a print, they are its pieces and are joined. Otherwise the weakest goes, which may split the
// group or bring it down to a print's size, so the groups are formed afresh until none is left.

#include "imagelib/finders/photo/selection/conflicts.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "imagelib/finders/common/overlap.h"
#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/core/print_sizes.h"
#include "imagelib/finders/photo/selection/candidates.h"
#include "regiontoolkit/adjacency.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

constexpr double kMinRunnerUpShare = 0.5;  // Of the best confidence.

bool Overlap(const ShapeRecord& a, const ShapeRecord& b) { return MeasureRecordOverlap(a, b) > 0; }

bool Touch(const ShapeRecord& a, const ShapeRecord& b) {
  return BoxesMeet(a.m_box, b.m_box) && RunShapesTouch(a, b);
}

// Such a member is a photo by itself rather than a piece of one.
bool HasClearFavourite(CandidateGroup group) {
  std::ranges::partial_sort(group, group.begin() + 2, std::ranges::greater{},
                            &VardenmorRegion::m_confidence);
  const double best = group[0]->m_confidence;
  return best >= kLeastConfidence && group[1]->m_confidence / best < kMinRunnerUpShare;
}

// The rectangle around the group at its first member's skew, from the top-left corner, provided
// that it lies in the image and has a print's size.
std::optional<OutlinePolygon> PrintAround(const CandidateGroup& group, Size image, Resolution dpi) {
  const SkewFrame frame(group.front()->m_Skew);
  const FrameBounds extents = GroupExtents(group, frame);
  const InchSize size{dpi.x > 0 ? (extents.umax - extents.umin) / dpi.x : 0.0,
                      dpi.y > 0 ? (extents.vmax - extents.vmin) / dpi.y : 0.0};
  const OutlinePolygon corners = frame.Rectangle(extents);
  if (!MatchPrintSizeOrAspect(size) || !BoxInsideBox(PointListBounds(corners), image.Bounds())) {
    return std::nullopt;
  }
  return Quadrilateral(corners[3], corners[0], corners[1], corners[2]);
}

// Losers stay in the list until the end, so that what is known about each pair stays valid.
class ConflictResolver {
 public:
  ConflictResolver(VardenmorContext& context, CandidatePairs::Test meet)
      : m_context(context),
        m_meeting(context.m_regions, meet),
        m_isDropped(context.m_regions.size()) {}

  VardenmorStatus Resolve() {
    for (auto groups = FindGroups(); !groups.empty(); groups = FindGroups()) {
      // A failure leaves the groups of its own round whole, but those of earlier rounds settled.
      const std::vector<bool> settled = m_isDropped;
      for (const CandidateGroup& group : groups) {
        if (Shrink(group) != VS_OK) {
          RemoveDropped(settled);
          return VS_FAILED;
        }
      }
    }
    RemoveDropped(m_isDropped);
    return VS_OK;
  }

 private:
  int IndexOf(const VardenmorRegion* region) const {
    return static_cast<int>(region - m_context.m_regions.data());
  }

  void RemoveDropped(const std::vector<bool>& isDropped) {
    std::vector<VardenmorRegion> kept;
    for (VardenmorRegion& region : m_context.m_regions) {
      if (!isDropped[IndexOf(&region)]) kept.push_back(std::move(region));
    }
    m_context.m_regions = std::move(kept);
  }

  // Those of two or more.
  std::vector<CandidateGroup> FindGroups() {
    std::vector<CandidateGroup> groups;
    std::vector<bool> isTaken = m_isDropped;
    for (int first = 0; first < std::ssize(isTaken); ++first) {
      if (isTaken[first]) continue;
      CandidateGroup group{&m_context.m_regions[first]};
      for (std::size_t next = 0; next < group.size(); ++next) {
        for (int other = first + 1; other < std::ssize(isTaken); ++other) {
          if (isTaken[other] || !m_meeting.Passes(IndexOf(group[next]), other)) continue;
          isTaken[other] = true;
          group.push_back(&m_context.m_regions[other]);
        }
      }
      std::ranges::sort(group);
      if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
  }

  // Drops at least one member.
  VardenmorStatus Shrink(const CandidateGroup& group) {
    const Size image = m_context.ImageSize();
    std::optional<OutlinePolygon> print = PrintAround(group, image, m_context.m_resolution);
    if (!print || HasClearFavourite(group)) {
      m_isDropped[IndexOf(std::ranges::min(group, {}, &VardenmorRegion::m_confidence))] = true;
      return VS_OK;
    }
    for (std::size_t i = 1; i < group.size(); ++i) m_isDropped[IndexOf(group[i])] = true;
    m_meeting.Forget(IndexOf(group.front()));
    return SetPolygonRegion(*group.front(), std::move(*print), SummedConfidence(group), image);
  }

  VardenmorContext& m_context;
  CandidatePairs m_meeting;
  std::vector<bool> m_isDropped;
};

}  // namespace

VardenmorStatus ResolvePhotoRegionGroups(VardenmorContext& context) {
  if (ConflictResolver(context, Overlap).Resolve() != VS_OK) return VS_FAILED;
  return ConflictResolver(context, Touch).Resolve();
}

}  // namespace vesparol::imagelib
