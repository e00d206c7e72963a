// The parts of one photo share two opposite sides with it, so they lie inside one another and have
// its width or its height. Every candidate in turn seeds such a group; what an earlier seed merged
// takes part in the later groups with its new shape and confidence.

#include "imagelib/finders/photo/selection/nesting.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/core/photo_regions.h"
#include "imagelib/finders/photo/core/print_sizes.h"
#include "imagelib/finders/photo/selection/candidates.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLeadFactor = 1.01;  // Puts the whole just ahead of its best part.

// ---- Gathering a group.

constexpr double kMinNestedShare = 0.95;     // Of the smaller candidate.
constexpr double kMaxSideDifference = 0.02;  // Of the longer side.

bool AreNested(const ShapeRecord& a, const ShapeRecord& b) {
  return ShareAtLeast(a, b, PartOfArea(a.m_area < b.m_area ? a : b, kMinNestedShare));
}

double RelativeDifference(int a, int b) {
  return a < 1 || b < 1 ? 1.0 : Share(std::abs(a - b), std::max(a, b));
}

bool AreAlike(int sideA, int sideB) {
  return RelativeDifference(sideA, sideB) <= kMaxSideDifference;
}

class NestedGroupFinder {
 public:
  explicit NestedGroupFinder(std::span<VardenmorRegion> candidates)
      : m_candidates(candidates), m_nested(candidates, AreNested) {
    for (const VardenmorRegion& candidate : candidates) {
      const Size steps = MaxOutlineSteps(candidate.m_outline);
      m_widths.push_back(steps.width);
      m_heights.push_back(steps.height);
    }
  }

  // The seed's first partner decides whether the group goes by widths or by heights. Empty without
  // a partner.
  CandidateGroup GroupOf(int seed) {
    for (int other = 0; other < std::ssize(m_candidates); ++other) {
      if (other == seed) continue;
      for (const std::vector<int>* sides : {&m_widths, &m_heights}) {
        if (AreAlike((*sides)[seed], (*sides)[other]) && m_nested.Passes(seed, other)) {
          return Grow(seed, *sides);
        }
      }
    }
    return {};
  }

  // Its sides go on counting with the lengths that they were found with.
  void NoteNewShape(const VardenmorRegion& candidate) {
    m_nested.Forget(static_cast<int>(&candidate - m_candidates.data()));
  }

 private:
  // A candidate joins once it is nested with some member and has the side of some member.
  CandidateGroup Grow(int seed, std::span<const int> sides) {
    struct Ties {
      bool isNested = false;
      bool isAlike = false;

      bool SufficeToJoin() const { return isNested && isAlike; }
    };
    std::vector<Ties> ties(m_candidates.size());
    ties[seed] = {.isNested = true, .isAlike = true};
    for (std::vector newcomers{seed}; !newcomers.empty();) {
      const int member = newcomers.back();
      newcomers.pop_back();
      for (int other = 0; other < std::ssize(ties); ++other) {
        Ties& tie = ties[other];
        if (tie.SufficeToJoin()) continue;
        tie.isNested = tie.isNested || m_nested.Passes(member, other);
        tie.isAlike = tie.isAlike || AreAlike(sides[member], sides[other]);
        if (tie.SufficeToJoin()) newcomers.push_back(other);
      }
    }

    CandidateGroup group;
    for (std::size_t i = 0; i < ties.size(); ++i) {
      if (ties[i].SufficeToJoin()) group.push_back(&m_candidates[i]);
    }
    return group;
  }

  std::span<VardenmorRegion> m_candidates;
  CandidatePairs m_nested;
  std::vector<int> m_widths;
  std::vector<int> m_heights;
};

// ---- Judging it.

constexpr double kMaxConfidenceSpread = 0.02;    // Of the members' mean confidence.
constexpr double kMinFilledShareSquared = 0.95;  // Of the rectangle, by the mean member.

constexpr double kSureConfidence = 100.0;
constexpr double kMinHeldShare = 0.95;               // Of each other candidate's box.
constexpr double kMaxConfidenceRatioPerRival = 0.6;  // The ratio of the highest to the lowest.

struct GroupRectangle {
  OutlinePolygon outline;
  Size size;  // Along its own sides.
};

GroupRectangle RectangleAround(const CandidateGroup& group, double skewRadians) {
  const SkewFrame frame(skewRadians);
  const FrameBounds extents = GroupExtents(group, frame);
  return {frame.Rectangle(extents),
          {RoundHalfAway(extents.umax) - RoundHalfAway(extents.umin),
           RoundHalfAway(extents.vmax) - RoundHalfAway(extents.vmin)}};
}

// Upright instead, when it would leave the image.
GroupRectangle GroupSkewRectangle(const CandidateGroup& group, double skewRadians, Size image) {
  GroupRectangle turned = RectangleAround(group, skewRadians);
  if (BoxInsideBox(PointListBounds(turned.outline), image.Bounds())) return turned;
  return RectangleAround(group, 0.0);
}

bool HasPrintSize(const GroupRectangle& rectangle, Size image, Resolution dpi) {
  const Box box = PointListBounds(rectangle.outline);
  const CutSides cut{.width = box.x0 == 0 || box.x1 == image.width,
                     .height = box.y0 == 0 || box.y1 == image.height};
  return MatchPrintSize(rectangle.size, dpi, cut);
}

bool IsEvenlyConfident(const CandidateGroup& group) {
  const double lowest = std::ranges::min(group, {}, &VardenmorRegion::m_confidence)->m_confidence;
  const double mean = SummedConfidence(group) / static_cast<double>(group.size());
  return BestConfidence(group) - lowest < kMaxConfidenceSpread * mean;
}

bool MembersFill(const CandidateGroup& group, Size size) {
  std::int64_t summedArea = 0;
  for (const VardenmorRegion* member : group) summedArea += member->m_area;
  const double meanArea = Share(summedArea, std::ssize(group));
  return !size.IsEmpty() &&
         meanArea / static_cast<double>(size.Bounds().Area()) >= std::sqrt(kMinFilledShareSquared);
}

bool AreAllSure(std::span<const VardenmorRegion> candidates) {
  const auto [lowest, highest] =
      std::ranges::minmax_element(candidates, {}, &VardenmorRegion::m_confidence);
  const double rivals = static_cast<double>(candidates.size() - 1);
  return lowest->m_confidence >= kSureConfidence &&
         highest->m_confidence / lowest->m_confidence / rivals <= kMaxConfidenceRatioPerRival;
}

// A group lists its members in the order of the candidates, which makes it a sorted list.
bool HoldsAllOthers(const Box& box, const CandidateGroup& group,
                    std::span<const VardenmorRegion> candidates) {
  return std::ranges::all_of(candidates, [&](const VardenmorRegion& other) {
    if (other.m_box.IsEmpty() || std::ranges::binary_search(group, &other)) return true;
    const Box held = Intersection(box, other.m_box);
    return !held.IsEmpty() && Share(held.Area(), other.m_box.Area()) >= kMinHeldShare;
  });
}

bool LooksLikeOnePhoto(const CandidateGroup& group, const GroupRectangle& rectangle,
                       const VardenmorContext& context) {
  return HasPrintSize(rectangle, context.ImageSize(), context.m_resolution) ||
         IsEvenlyConfident(group) || MembersFill(group, rectangle.size) ||
         (AreAllSure(context.m_regions) &&
          HoldsAllOthers(PointListBounds(rectangle.outline), group, context.m_regions));
}

// ---- Containers.

constexpr double kMinContainedShare = 0.985;  // Of the inner candidate.
// Enough when it has the container's width or height, or when it is that share of the container.
constexpr double kMinAlignedContainedShare = 0.98;

constexpr double kMinLiftedConfidenceShare = 0.8;  // Of the best contained candidate's.

// What a photo fills of a container that adds a strip of bed up to the image's edge.
constexpr double kMinShareBesideStrip = 0.64;
constexpr double kMaxShareBesideStripSquared = 0.8;

bool Contains(const ShapeRecord& container, const ShapeRecord& inner) {
  if (container.m_area <= inner.m_area) return false;
  const Size outerSteps = MaxOutlineSteps(container.m_outline);
  const Size innerSteps = MaxOutlineSteps(inner.m_outline);
  const bool isAligned =
      innerSteps.width == outerSteps.width || innerSteps.height == outerSteps.height;
  const std::int64_t needed = isAligned
                                  ? PartOfArea(inner, kMinAlignedContainedShare)
                                  : std::min(PartOfArea(inner, kMinContainedShare),
                                             PartOfArea(container, kMinAlignedContainedShare));
  return ShareAtLeast(container, inner, needed);
}

int CountImageEdgeContacts(const Box& box, Size image) {
  return (box.x0 == 0) + (box.x1 == image.width) + (box.y0 == 0) + (box.y1 == image.height);
}

bool OnlyAddsStripOfBed(const ShapeRecord& container, const ShapeRecord& inner, Size image) {
  const double share = Share(inner.m_area, container.m_area);
  return CountImageEdgeContacts(inner.m_box, image) <
             CountImageEdgeContacts(container.m_box, image) &&
         share > kMinShareBesideStrip && share < std::sqrt(kMaxShareBesideStripSquared);
}

}  // namespace

VardenmorStatus MergeNestedGroups(VardenmorContext& context) {
  const Size image = context.ImageSize();
  NestedGroupFinder finder(context.m_regions);
  for (int seed = 0; seed < std::ssize(context.m_regions); ++seed) {
    const CandidateGroup group = finder.GroupOf(seed);
    if (group.empty()) continue;
    VardenmorRegion& largest = **std::ranges::max_element(group, {}, &VardenmorRegion::m_area);
    GroupRectangle rectangle = GroupSkewRectangle(group, largest.m_Skew, image);
    if (!LooksLikeOnePhoto(group, rectangle, context)) continue;

    const double confidence = BestConfidence(group) * kLeadFactor;
    if (SetPolygonRegion(largest, std::move(rectangle.outline), confidence, image) != VS_OK) {
      return VS_FAILED;
    }
    finder.NoteNewShape(largest);
  }
  return VS_OK;
}

void LiftContainerConfidence(VardenmorContext& context) {
  for (VardenmorRegion& container : context.m_regions) {
    CandidateGroup contents;
    for (VardenmorRegion& other : context.m_regions) {
      if (Contains(container, other)) contents.push_back(&other);
    }
    const double best = BestConfidence(contents);
    if (container.m_confidence < kMinLiftedConfidenceShare * best) continue;
    if (contents.size() == 1 && OnlyAddsStripOfBed(container, *contents[0], context.ImageSize())) {
      continue;
    }
    container.m_confidence = std::max(container.m_confidence, kLeadFactor * best);
  }
}

}  // namespace vesparol::imagelib
