// Aligned small marks. Bullets, list numbers and punch holes are small, about square, and come
// from the text grouping one by one; alone each looks like a speck. Lined up across the text
// direction, at a similar size, they are known by their company:
//
// - three to five large ones are punch holes, and junk;
// - a row of them near the page border is junk too: a rim of holes or of dirt along the edge;
// - marks well spaced inside the page, inside their background, are text: a list's bullets.
//
// Anything else in line gets an even spread, so that alignment alone decides nothing. A region
// scored with one group joins no other.

#include "zoning/classify/geometry/aligned_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/text/text_derived.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/polygon_predicates.h"

namespace vesparol::zoning {
namespace {

// ---- Lengths, in units of an inch as the geometry scoring has them.

constexpr double kShortRunPer75 = 5;
constexpr double kLongRunPer75 = 10;
constexpr double kNearPer75 = 2;
constexpr double kPer75 = 75;
constexpr double kMarkSideUnits = 0.375;
constexpr double kHoleAreaUnits = 0.04;  // Square units.

struct Lengths {
  int unit = 1;
  double shortRun = 0;
  int longRun = 1;
  int edgeLimit = 3;  // Mean distance to the border of a rim row.
  int markSide = 1;
  int holeArea = 1;
};

Lengths LengthsOf(const ZoningState& state) {
  Lengths lengths;
  const int unit = std::max(state.Unit(), 1);
  lengths.unit = unit;
  lengths.shortRun = std::max(unit * kShortRunPer75 / kPer75, 0.0);
  lengths.longRun = std::max(RoundHalfAway(unit * kLongRunPer75 / kPer75), 1);
  const int near = std::max(RoundHalfAway(unit * kNearPer75 / kPer75), 1);
  lengths.edgeLimit = 2 * near + 1;
  lengths.markSide = std::max(RoundHalfAway(unit * kMarkSideUnits), 1);
  lengths.holeArea = std::max(RoundHalfAway(unit * kHoleAreaUnits * unit), 1);
  return lengths;
}

// ---- Candidates.

constexpr double kLeastSideRatio = 0.5;  // Height over width.
constexpr double kMostSideRatio = 2.0;

bool HasMarkShape(const RegionRecord& region, const Lengths& lengths) {
  const int width = region.m_box.Width();
  const int height = region.m_box.Height();
  if (width <= 0) return false;
  const double ratio = static_cast<double>(height) / width;
  return ratio >= kLeastSideRatio && ratio <= kMostSideRatio && width <= lengths.markSide &&
         height <= lengths.markSide && region.m_fromText;
}

// Ink in long runs, or in more runs than the mark's sides, is a letter or a scrap of line art
// rather than a dot.
bool HasMarkInk(const ZoningState& state, int i, const Lengths& lengths) {
  const LevelMaskRuns runs = RenderRegionLevelMask(state, i);
  if (runs.meanRun <= lengths.shortRun / 2) return true;
  const Box& box = state.m_regions[i].m_box;
  if (runs.longestRun > lengths.longRun) return false;
  return runs.runCount <= box.Width() + box.Height();
}

// The box corrected for the region's skew: the extents across and along the rows.
struct Extents {
  double top = 0;  // Vertical.
  double bottom = 0;
  double left = 0;  // Horizontal.
  double right = 0;
};

Extents SkewCorrectedExtents(const RegionRecord& region) {
  const double slope = std::tan(region.m_skew);
  const Box& box = region.m_box;
  Extents extents;
  extents.top = box.y0 - box.x0 * slope;
  extents.bottom = extents.top + box.Height();
  extents.left = box.x0 + box.y0 * slope;
  extents.right = extents.left + box.Width();
  return extents;
}

struct Candidates {
  std::vector<bool> open;
  std::vector<Extents> extents;
};

Candidates FindCandidates(const ZoningState& state, const Lengths& lengths) {
  const int count = static_cast<int>(state.m_regions.size());
  Candidates candidates{std::vector<bool>(count, false), std::vector<Extents>(count)};
  for (int i = 0; i < count; ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (!HasMarkShape(region, lengths) || !HasMarkInk(state, i, lengths)) continue;
    candidates.open[i] = true;
    candidates.extents[i] = SkewCorrectedExtents(region);
  }
  return candidates;
}

// ---- Groups.

constexpr double kExtentSlack = 1e-6;

bool IsHorizontal(const RegionRecord& region) { return LinesAlongRows(region.m_orientation); }

// Beside horizontal text the marks stand in a column and share their columns; beside vertical
// text, in a row.
bool InLine(const Extents& a, const Extents& b, bool horizontal) {
  if (horizontal) return a.left + kExtentSlack < b.right && a.right - kExtentSlack > b.left;
  return a.top + kExtentSlack < b.bottom && a.bottom - kExtentSlack > b.top;
}

std::vector<int> GroupOf(const ZoningState& state, const Candidates& candidates, int i) {
  const bool horizontal = IsHorizontal(state.m_regions[i]);
  std::vector<int> members{i};
  for (int j = i + 1; j < std::ssize(state.m_regions); ++j) {
    if (candidates.open[j] && InLine(candidates.extents[i], candidates.extents[j], horizontal)) {
      members.push_back(j);
    }
  }
  return members;
}

struct GroupSizes {
  int smallestSides = 0;  // Width plus height.
  int largestSides = 0;
  int meanArea = 0;
  int areaDeviation = 0;
};

GroupSizes MeasureSizes(const ZoningState& state, const std::vector<int>& members) {
  GroupSizes sizes;
  sizes.smallestSides = std::numeric_limits<int>::max();
  double areaSum = 0;
  for (const int m : members) {
    const Box& box = state.m_regions[m].m_box;
    sizes.smallestSides = std::min(sizes.smallestSides, box.Width() + box.Height());
    sizes.largestSides = std::max(sizes.largestSides, box.Width() + box.Height());
    areaSum += static_cast<double>(state.m_regions[m].m_area);
  }
  const double memberCount = static_cast<double>(members.size());
  sizes.meanArea = RoundHalfAway(areaSum / memberCount);
  double squares = 0;
  for (const int m : members) {
    const double off = std::abs(static_cast<double>(state.m_regions[m].m_area) - sizes.meanArea);
    squares += off * off;
  }
  sizes.areaDeviation = RoundHalfAway(std::sqrt(squares / memberCount));
  return sizes;
}

// Marks of one kind have areas within a few deviations of their mean.
constexpr double kDeviationsInMean = 2.33;
constexpr double kHalfMean = 0.5;

bool SizesAgree(const GroupSizes& sizes) {
  return !(sizes.meanArea < kDeviationsInMean * sizes.areaDeviation);
}

// ---- Increments: a lead class over an even spread, which photo and background never share.

using Increments = std::array<double, kClassCount>;

constexpr double kSpreadIncrement = 0.1;
constexpr double kHoleLeadPerHoleArea = 0.15;
constexpr double kRowLeadPerMember = 0.5;  // For each member beyond the first.
constexpr int kLeastHoles = 3;
constexpr int kMostHoles = 5;

Increments Spread() {
  Increments increments;
  increments.fill(kSpreadIncrement);
  increments[static_cast<int>(RegionClass::PHOTO)] = 0;
  increments[static_cast<int>(RegionClass::BACKGROUND)] = 0;
  return increments;
}

Increments Lead(RegionClass type, double value) {
  Increments increments = Spread();
  increments[static_cast<int>(type)] = value;
  return increments;
}

int BorderDistance(const Box& box, Size image) {
  return std::min({box.x0, image.width - box.x1, box.y0, image.height - box.y1});
}

bool RunsAlongBorder(const ZoningState& state, const std::vector<int>& members,
                     const Lengths& lengths) {
  std::int64_t sum = 0;
  for (const int m : members) sum += BorderDistance(state.m_regions[m].m_box, state.ImageSize());
  return sum / std::ssize(members) <= lengths.edgeLimit;
}

// A member without a background parent of its own counts as inside.
bool LiesInsideBackground(const ZoningState& state, int memberIndex) {
  const RegionRecord& member = state.m_regions[memberIndex];
  const int parentIndex = member.m_parent;
  if (parentIndex < 0 || parentIndex >= std::ssize(state.m_regions) || parentIndex == memberIndex)
    return true;
  const RegionRecord& parent = state.m_regions[parentIndex];
  if (!parent.m_isBackgroundLevel) return true;
  if (!BoxInsideBox(member.m_box, parent.m_box)) return false;
  return parent.HasRectangleOutline() || PolygonContainedIn(member.m_outline, parent.m_outline);
}

// Sizes too mixed for a list, with some marks much smaller than the largest.
bool TooMixedForList(const GroupSizes& sizes, int memberCount) {
  return kHalfMean * sizes.meanArea < kDeviationsInMean * sizes.areaDeviation &&
         sizes.smallestSides < RoundHalfAway(sizes.largestSides / std::sqrt(memberCount - 1));
}

constexpr double kSpacingPerHeight = 10;

// The members lying within the spacing limit of another, across the text direction.
std::vector<int> SpacedMembers(const ZoningState& state, const std::vector<int>& members,
                               const Lengths& lengths) {
  const RegionRecord& first = state.m_regions[members.front()];
  const bool horizontal = IsHorizontal(first);
  const auto position = [&](int m) {
    const Box& box = state.m_regions[m].m_box;
    return horizontal ? box.y0 : box.x0;
  };
  const int extent = horizontal ? first.m_box.Height() : first.m_box.Width();
  const int limit = std::max(RoundHalfAway(kSpacingPerHeight * extent / lengths.unit),
                             RoundHalfAway(lengths.unit));
  const int none = horizontal ? state.Height() : state.Width();
  std::vector<int> spaced;
  for (const int m : members) {
    int gap = none;
    for (const int other : members) {
      if (other != m) gap = std::min(gap, std::abs(position(m) - position(other)));
    }
    if (gap <= limit) spaced.push_back(m);
  }
  return spaced;
}

struct Decision {
  Increments increments;
  std::vector<int> members;
};

double PerMemberBeyondFirst(const std::vector<int>& members) {
  return kRowLeadPerMember * static_cast<double>(std::ssize(members) - 1);
}

Decision Decide(const ZoningState& state, std::vector<int> members, const GroupSizes& sizes,
                const Lengths& lengths) {
  const int memberCount = static_cast<int>(members.size());
  if (memberCount >= kLeastHoles && memberCount <= kMostHoles &&
      sizes.meanArea > lengths.holeArea) {
    const double lead = kHoleLeadPerHoleArea * sizes.meanArea / lengths.holeArea;
    return {Lead(RegionClass::JUNK, lead), std::move(members)};
  }
  if (RunsAlongBorder(state, members, lengths)) {
    return {Lead(RegionClass::JUNK, PerMemberBeyondFirst(members)), std::move(members)};
  }
  const bool inside =
      std::ranges::all_of(members, [&](int m) { return LiesInsideBackground(state, m); });
  if (inside && !TooMixedForList(sizes, memberCount)) {
    std::vector<int> spaced = SpacedMembers(state, members, lengths);
    if (spaced.size() > 1) {
      return {Lead(RegionClass::TEXT, PerMemberBeyondFirst(spaced)), std::move(spaced)};
    }
  }
  return {Spread(), std::move(members)};
}

void ScoreGroup(ZoningState& state, Candidates& candidates, Decision decision) {
  NormalizeClassScores(decision.increments);
  for (const int m : decision.members) {
    candidates.open[m] = false;
    for (int k = 0; k < kClassCount; ++k)
      state.m_regions[m].m_scores.byClass[k] += decision.increments[k];
  }
}

}  // namespace

void ScoreAlignedMarks(ZoningState& state) {
  const Lengths lengths = LengthsOf(state);
  Candidates candidates = FindCandidates(state, lengths);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!candidates.open[i]) continue;
    std::vector<int> members = GroupOf(state, candidates, i);
    if (members.size() < 2) {
      candidates.open[i] = false;
      continue;
    }
    const GroupSizes sizes = MeasureSizes(state, members);
    if (!SizesAgree(sizes)) {
      candidates.open[i] = false;
      continue;
    }
    ScoreGroup(state, candidates, Decide(state, std::move(members), sizes, lengths));
  }
}

}  // namespace vesparol::zoning
