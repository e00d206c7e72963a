// A sibling that is plainly no text of the seed's size, a speck without bands or a photo, stands
// between text blocks as a rule or a picture does: what lies beyond it, seen from the seed across
// its lines, is taken out of the candidates for this seed. Only siblings in the seed's own column
// of lines count, and none that a blob already in reach stands level with.
//
// A group's bands are counted from its first member outward: another member adds only the bands
// that reach beyond what is counted so far, the members above taken from the nearest up, those
// below from the nearest down, so that bands shared by members are counted once.

#include "zoning/regions/group_barriers.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace vesparol::zoning {
namespace {

// A photo blob at least this many band sizes tall is no text of the seed's size.
constexpr double kContrastPhotoBandSizes = 2;

constexpr double kMaxUncoveredShare = 0.25;
constexpr double kNoLength = 1e-6;

bool IsContrastSibling(const BlobRecord& blob, const BlobGroupFeatures& f, const GroupAxis& axis,
                       double seedBandSize) {
  const int bandCount = axis.BandCount(f);
  if (bandCount == 0 && axis.Extent(f) < seedBandSize) return true;
  if (!blob.m_isPhotoBlob) return false;
  const double size = bandCount == 0 ? axis.Extent(f) : axis.MeanBand(f);
  return size >= kContrastPhotoBandSizes * seedBandSize;
}

// The blobs that may still be set aside or stand in reach, in list order. Setting aside only
// ever takes blobs out of both, so the lists are made once for a seed, when its first barrier is
// found; a blob set aside leaves them, and the in-reach entries are checked again where they are
// used.
struct BarrierScope {
  std::vector<int> inGrouping;
  std::vector<int> inReach;
};

class LazyBarrierScope {
 public:
  LazyBarrierScope(const BlobFeatureList& features, const GroupingWork& work)
      : m_features(features), m_work(work) {}

  BarrierScope& Get() {
    if (!m_scope) m_scope = Make();
    return *m_scope;
  }

 private:
  BarrierScope Make() const {
    BarrierScope scope;
    scope.inGrouping.reserve(m_work.candidates.size());
    scope.inReach.reserve(m_work.marked.size());
    for (const int k : m_work.candidates) {
      if (m_features[k].m_inGrouping) scope.inGrouping.push_back(k);
    }
    for (const int k : m_work.marked) {
      if (m_work.reachState[k] == kInReach) scope.inReach.push_back(k);
    }
    return scope;
  }

  const BlobFeatureList& m_features;
  const GroupingWork& m_work;
  std::optional<BarrierScope> m_scope;
};

bool StandsLevelWithReach(const BlobFeatureList& features, const GroupAxis& axis,
                          const std::vector<int>& reachState, const BarrierScope& scope,
                          const BlobGroupFeatures& sibling) {
  for (const int k : scope.inReach) {
    if (reachState[k] == kInReach && axis.Start(features[k]) <= axis.End(sibling) &&
        axis.Start(sibling) <= axis.End(features[k])) {
      return true;
    }
  }
  return false;
}

// Every candidate wholly beyond the line (after it when `after`, before it otherwise), in list
// order. Those set aside leave the scope, so that later barriers pass over fewer.
void SetAsideBeyond(BlobFeatureList& features, const GroupAxis& axis, double line, bool after,
                    BarrierScope& scope, SetAsideBlobs& setAside, std::vector<int>& reachState) {
  std::vector<int>& inGrouping = scope.inGrouping;
  std::size_t kept = 0;
  for (const int k : inGrouping) {
    BlobGroupFeatures& f = features[k];
    const bool beyond = after ? line < axis.Start(f) : axis.End(f) < line;
    if (beyond && f.m_inGrouping) {
      setAside.Add(k);
      f.m_inGrouping = false;
      reachState[k] = kOutOfReach;
    } else if (f.m_inGrouping) {
      inGrouping[kept++] = k;
    }
  }
  inGrouping.resize(kept);
}

// A line is only ever pushed nearer the seed: a sibling whose far side lies beyond one already
// applied would set aside nothing more.
bool IsNearer(double line, double applied, bool after, bool anyApplied) {
  return !anyApplied || (after ? line < applied : line > applied);
}

void SetAsideBehindSiblings(BlobFeatureList& features, const GroupAxis& axis,
                            const std::vector<int>& contrast, const GroupBox& seedBox, bool after,
                            LazyBarrierScope& scope, SetAsideBlobs& setAside,
                            std::vector<int>& reachState) {
  bool anyApplied = false;
  double applied = 0;
  for (const int j : contrast) {
    if (reachState[j] == kInReach) continue;
    const BlobGroupFeatures& sibling = features[j];
    const bool onSide =
        after ? axis.End(seedBox) < axis.Start(sibling) : axis.End(sibling) < axis.Start(seedBox);
    if (!onSide || !axis.CrossOverlaps(sibling, seedBox)) continue;
    const double line = after ? axis.End(sibling) : axis.Start(sibling);
    if (!IsNearer(line, applied, after, anyApplied)) continue;
    if (StandsLevelWithReach(features, axis, reachState, scope.Get(), sibling)) continue;
    SetAsideBeyond(features, axis, line, after, scope.Get(), setAside, reachState);
    anyApplied = true;
    applied = line;
  }
}

}  // namespace

// A sibling that does not share the seed's extent along the lines is no barrier to it, so only
// those that may are looked at.
void MarkSiblingNeighbours(const std::vector<BlobRecord>& blobs, BlobFeatureList& features,
                           const GroupAxis& axis, int seed, const GroupBox& seedBox, int parent,
                           GroupingWork& work) {
  const int n = static_cast<int>(std::min(blobs.size(), features.size()));
  if (n < 1 || seed < 0 || seed >= n || static_cast<int>(work.setAside.flags.size()) < n ||
      static_cast<int>(work.reachState.size()) < n) {
    return;
  }
  const std::vector<int>& reachState = work.reachState;
  const double seedBandSize = axis.MeanBand(features[seed]);
  std::vector<int> contrast;
  for (const int j :
       work.spans.AlongLines(axis, {axis.CrossStart(seedBox), axis.CrossEnd(seedBox)})) {
    if (j >= n) break;
    if (j != seed && reachState[j] != kInReach && blobs[j].m_parent == parent &&
        IsContrastSibling(blobs[j], features[j], axis, seedBandSize)) {
      contrast.push_back(j);
    }
  }
  LazyBarrierScope scope(features, work);
  SetAsideBehindSiblings(features, axis, contrast, seedBox, true, scope, work.setAside,
                         work.reachState);
  SetAsideBehindSiblings(features, axis, contrast, seedBox, false, scope, work.setAside,
                         work.reachState);
}

bool TestIntervalAlignment(Interval a, Interval b, int aBandCount, int bBandCount) {
  constexpr int kSeveralBands = 2;
  double startOffset = 0;  // Of a, uncovered by b.
  double endOffset = 0;    // Of b, outside a.
  if (b.start >= a.start && b.end >= a.end) {
    startOffset = b.start - a.start;
    endOffset = b.end - a.end;
  } else if (b.start <= a.start && b.end <= a.end) {
    startOffset = a.end - b.end;
    endOffset = a.start - b.start;
  }
  const double aLength = a.end - a.start;
  const double bLength = b.end - b.start;
  const double aUncovered = aLength > kNoLength ? startOffset / aLength : 0;
  const double bOutside = bLength > kNoLength ? endOffset / bLength : 0;
  if (aUncovered > kMaxUncoveredShare && bOutside > kMaxUncoveredShare) return false;
  if (aBandCount >= kSeveralBands && bOutside > kMaxUncoveredShare) return false;
  if (bBandCount >= kSeveralBands && aUncovered > kMaxUncoveredShare) return false;
  return true;
}

namespace {

// The member's bands from the first on that end before `line`.
int CountBandsBefore(const BlobGroupFeatures& f, const GroupAxis& axis, double line) {
  int count = 0;
  for (const Range& band : axis.Bands(f)) {
    if (!(band.end + axis.Start(f) < line)) break;
    ++count;
  }
  return count;
}

// The member's bands from the last back that start after `line`.
int CountBandsAfter(const BlobGroupFeatures& f, const GroupAxis& axis, double line) {
  const std::vector<Range>& bands = axis.Bands(f);
  int count = 0;
  for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
    if (!(band->start + axis.Start(f) > line)) break;
    ++count;
  }
  return count;
}

struct CountedExtent {
  double start = 0;
  double end = 0;
  int bandCount = 0;
};

void ExtendBefore(CountedExtent& counted, const BlobGroupFeatures& f, const GroupAxis& axis,
                  double bandSize) {
  if (!(axis.Start(f) < counted.start - bandSize)) return;
  const int added = CountBandsBefore(f, axis, counted.start);
  if (added > 0) {
    counted.bandCount += added;
    counted.start = axis.Start(f);
  }
}

void ExtendAfter(CountedExtent& counted, const BlobGroupFeatures& f, const GroupAxis& axis,
                 double bandSize) {
  if (!(axis.End(f) > counted.end + bandSize)) return;
  const int added = CountBandsAfter(f, axis, counted.end);
  if (added > 0) {
    counted.bandCount += added;
    counted.end = axis.End(f);
  }
}

double WeightedBandSize(const BlobFeatureList& features, const GroupAxis& axis,
                        const std::vector<int>& members, double current) {
  double totalWeight = 0;
  double weightedSum = 0;
  for (const int j : members) {
    const double weight =
        static_cast<double>(axis.CrossExtent(features[j])) * axis.BandCount(features[j]);
    totalWeight += weight;
    weightedSum += weight * axis.MeanBand(features[j]);
  }
  return totalWeight > kNoLength ? weightedSum / totalWeight : current;
}

}  // namespace

GroupBands MeasureBlobGroup(const BlobFeatureList& features, const GroupAxis& axis, int groupId,
                            const GroupBands& current) {
  std::vector<int> members;
  for (int j = 0; j < static_cast<int>(features.size()); ++j) {
    if (features[j].m_groupId == groupId) members.push_back(j);
  }
  return MeasureGroupMembers(features, axis, members, current);
}

GroupBands MeasureGroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
                               const std::vector<int>& members, const GroupBands& current) {
  return MeasureGroupMembers(features, axis, GroupMembers(features, axis, members), current);
}

namespace {

// Whether p comes before q in a list by `key`, latest or earliest first, and in list order
// where the keys are equal.
template <typename Key>
bool ComesBefore(const BlobFeatureList& features, Key key, bool latestFirst, int p, int q) {
  const double a = key(features[p]);
  const double b = key(features[q]);
  if (a != b) return latestFirst ? a > b : a < b;
  return p < q;
}

template <typename Key>
void Place(std::vector<int>& list, const BlobFeatureList& features, Key key, bool latestFirst,
           int j) {
  const auto place = std::ranges::lower_bound(
      list, j, [&](int p, int q) { return ComesBefore(features, key, latestFirst, p, q); });
  list.insert(place, j);
}

}  // namespace

GroupMembers::GroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
                           const std::vector<int>& inListOrder)
    : m_inListOrder(inListOrder), m_lastEndFirst(inListOrder), m_firstStartFirst(inListOrder) {
  std::ranges::stable_sort(
      m_lastEndFirst, [&](int p, int q) { return axis.End(features[p]) > axis.End(features[q]); });
  std::ranges::stable_sort(m_firstStartFirst, [&](int p, int q) {
    return axis.Start(features[p]) < axis.Start(features[q]);
  });
}

void GroupMembers::Clear() {
  m_inListOrder.clear();
  m_lastEndFirst.clear();
  m_firstStartFirst.clear();
}

void GroupMembers::Add(const BlobFeatureList& features, const GroupAxis& axis, int j) {
  const auto place = std::ranges::lower_bound(m_inListOrder, j);
  if (place != m_inListOrder.end() && *place == j) return;
  m_inListOrder.insert(place, j);
  Place(
      m_lastEndFirst, features, [&](const BlobGroupFeatures& f) { return axis.End(f); }, true, j);
  Place(
      m_firstStartFirst, features, [&](const BlobGroupFeatures& f) { return axis.Start(f); }, false,
      j);
}

GroupBands MeasureGroupMembers(const BlobFeatureList& features, const GroupAxis& axis,
                               const GroupMembers& members, const GroupBands& current) {
  const std::vector<int>& inListOrder = members.InListOrder();
  if (inListOrder.empty()) return current;

  const int firstIndex = inListOrder.front();
  const BlobGroupFeatures& first = features[firstIndex];
  GroupBands result = current;
  result.bandSize = WeightedBandSize(features, axis, inListOrder, current.bandSize);
  const double bandSize = result.bandSize;

  // The members reaching a band size beyond the first one, the nearest first.
  std::vector<int> before;
  std::vector<int> after;
  for (const int j : members.LastEndFirst()) {
    if (j != firstIndex && axis.Start(features[j]) < axis.Start(first) - bandSize) {
      before.push_back(j);
    }
  }
  for (const int j : members.FirstStartFirst()) {
    if (j != firstIndex && axis.End(features[j]) > axis.End(first) + bandSize) after.push_back(j);
  }

  CountedExtent counted{axis.Start(first), axis.End(first), axis.BandCount(first)};
  for (const int j : before) ExtendBefore(counted, features[j], axis, bandSize);
  for (const int j : after) {
    ExtendBefore(counted, features[j], axis, bandSize);
    ExtendAfter(counted, features[j], axis, bandSize);
  }

  result.bandCount = counted.bandCount;
  const double length = counted.end - counted.start;
  if (length > kNoLength && counted.bandCount > 1) {
    result.pitch = (length - counted.bandCount * bandSize) / (counted.bandCount - 1) + bandSize;
  }
  return result;
}

}  // namespace vesparol::zoning
