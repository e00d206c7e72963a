// Candidates are sorted into groups of one skew. Within a group, a small difference may be a real
// second edge; between groups it is more likely the same edge seen askew, so they are judged more
// harshly, and the group with the most evidence has the benefit of the doubt.

#include "imagelib/finders/photo/selection/duplicates.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

#include "imagelib/finders/common/overlap.h"
#include "imagelib/finders/photo/core/angle_histogram.h"
#include "imagelib/finders/photo/selection/candidates.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kSameSkewRadians = 0.0021816615649930555;  // 0.125 degree.

// The gain in confidence that it takes to move the dominant skew by one angle bin.
constexpr double kGainPerAngleBin = 0.05;

// Shares of the larger candidate.
constexpr double kSameGroupDuplicateShare = 0.95;
constexpr double kCrossGroupDuplicateShare = 0.9;

constexpr int kSingleLineBorderSides = 3;

struct Candidate : VardenmorRegion {
  int skewGroup = kNone;
};

// ---- Skew groups.

// Each candidate without a group founds one, and takes every later one of its skew, from whatever
// group.
std::vector<Candidate> GroupBySkew(std::vector<VardenmorRegion> regions) {
  std::vector<Candidate> candidates;
  candidates.reserve(regions.size());
  for (VardenmorRegion& region : regions) candidates.push_back({std::move(region)});

  int group = 0;
  for (auto founder = candidates.begin(); founder != candidates.end(); ++founder) {
    if (founder->skewGroup != kNone) continue;
    for (auto other = founder; other != candidates.end(); ++other) {
      if (std::abs(other->m_Skew - founder->m_Skew) <= kSameSkewRadians) other->skewGroup = group;
    }
    ++group;
  }
  return candidates;
}

int GroupOfMostConfidence(std::span<const Candidate> candidates) {
  int bestGroup = 0;
  double bestSum = 0;
  for (const Candidate& candidate : candidates) {
    double sum = 0;
    for (const Candidate& other : candidates) {
      if (other.skewGroup == candidate.skewGroup) sum += other.m_confidence;
    }
    if (sum > bestSum) {
      bestSum = sum;
      bestGroup = candidate.skewGroup;
    }
  }
  return bestGroup;
}

// The first candidate that beats the best of the group by enough for the difference in skew.
const Candidate* FindChallenger(std::span<const Candidate> candidates, int group) {
  double skew = 0;
  double best = 0;
  for (const Candidate& member : candidates) {
    if (member.skewGroup != group) continue;
    skew = member.m_Skew;
    best = std::max(best, member.m_confidence);
  }
  for (const Candidate& other : candidates) {
    if (other.m_confidence <= best) continue;
    const double gain = best > kLeastConfidence ? other.m_confidence / best - 1.0 : 0.0;
    if (std::abs(other.m_Skew - skew) / kAngleBinRadians * kGainPerAngleBin <= gain) return &other;
  }
  return nullptr;
}

// Each change raises the group's best confidence, so the changes come to an end.
int FindDominantSkewGroup(std::span<const Candidate> candidates) {
  int group = GroupOfMostConfidence(candidates);
  while (const Candidate* challenger = FindChallenger(candidates, group)) {
    group = challenger->skewGroup;
  }
  return group;
}

// ---- Removal.

// A print's size that rests on a single line is chance, if another print lies in the same place.
void DropSingleLinePrints(std::vector<Candidate>& candidates) {
  constexpr PhotoTags kSingleLinePrint{.borderSides = kSingleLineBorderSides, .isPrintSize = true};
  for (auto one = candidates.begin(); one != candidates.end();) {
    const auto isRival = [&](const Candidate& other) {
      return &other != &*one && other.m_tags.isPrintSize && MeasureRecordOverlap(*one, other) > 0;
    };
    const bool loses = one->m_tags == kSingleLinePrint && std::ranges::any_of(candidates, isRival);
    one = loses ? candidates.erase(one) : one + 1;
  }
}

bool AreNearDuplicates(const ShapeRecord& a, const ShapeRecord& b, double minShare) {
  const std::int64_t larger = std::max(a.m_area, b.m_area);
  if (Share(MostSharedPixels(a, b), larger) < minShare) return false;
  const std::int64_t shared = MeasureRecordOverlap(a, b);
  return shared < larger && Share(shared, larger) >= minShare;
}

enum class Pairs { kSameGroup, kCrossGroup };

Pairs KindOfPair(const Candidate& a, const Candidate& b) {
  return a.skewGroup == b.skewGroup ? Pairs::kSameGroup : Pairs::kCrossGroup;
}

void DropNearDuplicates(std::vector<Candidate>& candidates, Pairs pairs, double minShare) {
  DropLosersOfPairs(candidates, [=](const Candidate& a, const Candidate& b) -> const Candidate* {
    if (KindOfPair(a, b) != pairs || !AreNearDuplicates(a, b, minShare)) return nullptr;
    return b.m_confidence <= a.m_confidence ? &b : &a;
  });
}

// Of two with the same pixels, the earlier counts as the inner one.
template <typename GivesWay>
void DropNested(std::vector<Candidate>& candidates, Pairs pairs, GivesWay givesWay) {
  DropLosersOfPairs(candidates, [=](const Candidate& a, const Candidate& b) -> const Candidate* {
    if (KindOfPair(a, b) != pairs) return nullptr;
    const Candidate& inner = a.m_area <= b.m_area ? a : b;
    const Candidate& outer = a.m_area <= b.m_area ? b : a;
    return givesWay(inner, outer) && ShareAtLeast(a, b, inner.m_area) ? &inner : nullptr;
  });
}

bool IsLessConfident(const Candidate& a, const Candidate& b) {
  return a.m_confidence < b.m_confidence;
}

}  // namespace

void RemoveDuplicatePhotoCandidates(std::vector<VardenmorRegion>& regions) {
  std::vector<Candidate> candidates = GroupBySkew(std::exchange(regions, {}));
  DropSingleLinePrints(candidates);
  DropNearDuplicates(candidates, Pairs::kSameGroup, kSameGroupDuplicateShare);
  DropNearDuplicates(candidates, Pairs::kCrossGroup, kCrossGroupDuplicateShare);

  const int dominant = FindDominantSkewGroup(candidates);
  DropNested(candidates, Pairs::kCrossGroup, [=](const Candidate& inner, const Candidate& outer) {
    return IsLessConfident(inner, outer) || inner.skewGroup != dominant;
  });
  DropNested(candidates, Pairs::kSameGroup, IsLessConfident);
  regions.assign(std::move_iterator(candidates.begin()), std::move_iterator(candidates.end()));
}

}  // namespace vesparol::imagelib
