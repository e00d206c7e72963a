// Side grouping looks along the group's lines, round by round. Every blob level with the group is
// either a candidate (free, a sibling at the seed's skew, of a band size near the group's) or a
// blocker (anything else that is not already in the group). Candidates that share too little of
// the group's lines, that lie behind a blocker standing level with the group, or that are cut off
// by a gap wider than a few letters are blocked too; the rest join, the group box grows, and the
// next round looks again from the larger box.
//
// A vertical rule between two text columns can pass for a member that bridges them; when one
// divides the added blobs and the seed, the addition is undone.

#include "zoning/regions/side_grouping.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "zoning/regions/bridging_rule.h"

namespace vesparol::zoning {
namespace {

enum SideState : int { kNotConcerned = 0, kCandidate = 1, kBlocked = 2 };

constexpr double kWindowHigh = 1.4;
constexpr double kWindowLow = 0.6;
constexpr double kMinWindowLow = 1.0;
// Two bands whose sizes differ this much relative to the smaller make the seed's height the
// reference rather than its mean band.
constexpr double kUnevenBandRatio = 0.4;
constexpr int kUnevenBandMinSize = 1;
// A blob with this many times the seed's bands, plus the offset, and a band below the window
// is a block of small print rather than a piece of the line.
constexpr int kManyBandsFactor = 2;
constexpr int kManyBandsOffset = 2;
constexpr double kMinLineShare = 0.7;
constexpr double kMinBlockerLineShare = 0.5;
constexpr double kNoWeight = 1e-6;
constexpr double kNoBandSize = 1e-6;

struct BandWindow {
  double bandSize = 0;  // Of the group; 0 for a lone seed.
  double low = 0;
  double high = 0;
};

double GroupBandSize(const BlobFeatureList& features, const GroupAxis& axis, int seed,
                     int groupId) {
  double totalWeight = 0;
  double weightedSum = 0;
  for (int k = 0; k < static_cast<int>(features.size()); ++k) {
    if (k != seed && features[k].m_groupId != groupId) continue;
    const double weight =
        static_cast<double>(axis.CrossExtent(features[k])) * axis.BandCount(features[k]);
    totalWeight += weight;
    weightedSum += weight * axis.MeanBand(features[k]);
  }
  return totalWeight > kNoWeight ? weightedSum / totalWeight : 0;
}

// The band sizes a candidate may have.
BandWindow MeasureBandWindow(const BlobFeatureList& features, const GroupAxis& axis, int seed,
                             int groupId, int memberCount) {
  BandWindow window;
  if (memberCount > 1) {
    window.bandSize = GroupBandSize(features, axis, seed, groupId);
    window.high = kWindowHigh * window.bandSize;
    window.low = kWindowLow * window.bandSize;
  } else {
    const BlobGroupFeatures& f = features[seed];
    const int minBand = axis.MinBand(f);
    const double ratio =
        minBand < kUnevenBandMinSize ? 0 : static_cast<double>(axis.MaxBand(f) - minBand) / minBand;
    const double reference =
        axis.BandCount(f) == 2 && ratio > kUnevenBandRatio ? axis.Extent(f) : axis.MeanBand(f);
    window.high = kWindowHigh * reference;
    window.low = kWindowLow * reference;
  }
  window.low = std::max(window.low, kMinWindowLow);
  return window;
}

// The widest gap along the line that still joins: about twice the space between words of
// letters of the window's lowest band size.
double GapLimit(double low) {
  const int rounded = RoundHalfAway(low);
  int trim = 0;
  if (rounded <= 2) {
    trim = rounded - 1;
  } else if (rounded <= 5) {
    trim = 1;
  } else {
    trim = RoundHalfAway(2 * low / 6);
  }
  if (trim >= rounded) trim = rounded - 1;
  if (trim < 0) trim = 0;
  return 2 * (low - trim);
}

struct SideContext {
  const ZoningState& state;
  BlobFeatureList& features;
  const BlobSpans& spans;
  const GroupAxis& axis;
  int seed;
  int groupId;
  BandWindow window;
  double gapLimit;
  std::vector<int>& sideState;  // Of the blobs concerned this round; no other entry is read.
  // The blobs level with the box this round, in list order: every other blob is not concerned,
  // so the rules after the classification need look at these only.
  std::vector<int> concerned;
};

SideState ClassifyBlob(const SideContext& c, int k, const GroupBox& box) {
  const BlobGroupFeatures& f = c.features[k];
  if (!c.axis.Overlaps(f, box)) return kNotConcerned;
  if (!f.m_inGrouping) return f.m_groupId != c.groupId ? kBlocked : kNotConcerned;
  const BlobRecord& blob = c.state.m_blobs[k];
  const BlobRecord& seedBlob = c.state.m_blobs[c.seed];
  if (k == c.seed || blob.m_parent != seedBlob.m_parent || !SkewsAgree(blob, seedBlob)) {
    return kNotConcerned;
  }
  const int seedBands = c.axis.BandCount(c.features[c.seed]);
  const bool manySmallBands =
      c.axis.BandCount(f) >= kManyBandsFactor * seedBands + kManyBandsOffset &&
      c.axis.MinBand(f) < c.window.low;
  if (c.axis.MaxBand(f) > c.window.high || c.axis.MaxBand(f) < c.window.low ||
      c.axis.RunsTheOtherWay(blob) || manySmallBands) {
    return kBlocked;
  }
  return kCandidate;
}

double SharedLineExtent(const SideContext& c, const BlobGroupFeatures& f, const GroupBox& box) {
  return std::min(c.axis.End(f), c.axis.End(box)) - std::max(c.axis.Start(f), c.axis.Start(box));
}

void BlockShallowCandidates(SideContext& c, const GroupBox& box) {
  for (const int k : c.concerned) {
    if (c.sideState[k] != kCandidate) continue;
    const BlobGroupFeatures& f = c.features[k];
    const double bandSize = c.axis.MeanBand(f);
    const double share = bandSize <= kNoBandSize ? 0 : SharedLineExtent(c, f, box) / bandSize;
    if (share < kMinLineShare) c.sideState[k] = kBlocked;
  }
}

std::optional<Interval> CandidateSpan(const SideContext& c) {
  std::optional<Interval> span;
  for (const int k : c.concerned) {
    if (c.sideState[k] != kCandidate) continue;
    const BlobGroupFeatures& f = c.features[k];
    if (!span) {
      span = Interval{c.axis.CrossStart(f), c.axis.CrossEnd(f)};
    } else {
      span->start = std::min(span->start, c.axis.CrossStart(f));
      span->end = std::max(span->end, c.axis.CrossEnd(f));
    }
  }
  return span;
}

bool SharesLinesWith(const SideContext& c, const BlobGroupFeatures& f,
                     const BlobGroupFeatures& other) {
  return c.axis.Start(f) < c.axis.End(other) && c.axis.End(f) > c.axis.Start(other);
}

// A blocker level with the group hides the candidates on its far side from the group's middle.
void BlockBehind(SideContext& c, int blocker, const GroupBox& box) {
  const BlobGroupFeatures& b = c.features[blocker];
  const double middle = c.axis.CrossStart(b) + c.axis.CrossExtent(b) / 2.0;
  const bool blockerBeforeMiddle = (c.axis.CrossStart(box) + c.axis.CrossEnd(box)) / 2 >= middle;
  for (const int k : c.concerned) {
    if (c.sideState[k] != kCandidate) continue;
    const BlobGroupFeatures& f = c.features[k];
    const bool beyond = blockerBeforeMiddle
                            ? c.axis.CrossStart(f) <= middle
                            : c.axis.CrossStart(f) + c.axis.CrossExtent(b) >= middle;
    if (beyond && SharesLinesWith(c, f, b)) c.sideState[k] = kBlocked;
  }
}

void BlockBehindBlockers(SideContext& c, const GroupBox& box, Interval span) {
  for (const int k : c.concerned) {
    if (c.sideState[k] != kBlocked) continue;
    const BlobGroupFeatures& b = c.features[k];
    if (!(c.axis.CrossEnd(b) > span.start && c.axis.CrossStart(b) < span.end)) continue;
    const int extent = c.axis.Extent(b);
    const double share = extent <= 0 ? 0 : SharedLineExtent(c, b, box) / extent;
    if (share >= kMinBlockerLineShare) BlockBehind(c, k, box);
  }
}

// Blocks the candidates selected by `beyond`; whether any was a candidate.
template <typename Beyond>
bool BlockCandidates(SideContext& c, Beyond beyond) {
  bool blocked = false;
  for (const int k : c.concerned) {
    if (c.sideState[k] == kCandidate && beyond(c.features[k])) {
      c.sideState[k] = kBlocked;
      blocked = true;
    }
  }
  return blocked;
}

// A candidate too far from the group and from the candidates on the group's side cuts itself and
// everything beyond it off.
bool BlockAcrossGap(SideContext& c, int j, const GroupBox& box) {
  const BlobGroupFeatures& f = c.features[j];
  double nearEndBefore = c.axis.CrossEnd(box);
  double nearStartAfter = c.axis.CrossStart(box);
  for (const int k : c.concerned) {
    if (k == j || c.sideState[k] != kCandidate) continue;
    const BlobGroupFeatures& other = c.features[k];
    if (c.axis.CrossStart(other) < c.axis.CrossStart(f)) {
      nearEndBefore = std::max(nearEndBefore, c.axis.CrossEnd(other));
    }
    if (c.axis.CrossEnd(other) > c.axis.CrossEnd(f)) {
      nearStartAfter = std::min(nearStartAfter, c.axis.CrossStart(other));
    }
  }
  if (c.axis.CrossStart(f) - nearEndBefore > c.gapLimit) {
    c.sideState[j] = kBlocked;
    BlockCandidates(
        c, [&](const BlobGroupFeatures& k) { return c.axis.CrossStart(k) > nearEndBefore; });
    return true;
  }
  if (nearStartAfter - c.axis.CrossEnd(f) > c.gapLimit) {
    c.sideState[j] = kBlocked;
    BlockCandidates(
        c, [&](const BlobGroupFeatures& k) { return c.axis.CrossStart(k) < nearStartAfter; });
    return true;
  }
  return false;
}

void BlockAcrossWideGaps(SideContext& c, const GroupBox& box) {
  bool blocked = true;
  while (blocked) {
    blocked = false;
    for (const int j : c.concerned) {
      if (c.sideState[j] == kCandidate && BlockAcrossGap(c, j, box)) blocked = true;
    }
  }
}

// A blob that joins, and the group it carried before.
struct Joined {
  int blob;
  int previousGroupId;
};

int JoinCandidates(SideContext& c, GroupBox& box, std::vector<Joined>& joined) {
  int count = 0;
  for (const int k : c.concerned) {
    if (c.sideState[k] != kCandidate) continue;
    BlobGroupFeatures& f = c.features[k];
    ++count;
    joined.push_back({k, f.m_groupId});
    f.m_groupId = c.groupId;
    f.m_inGrouping = false;
    Enclose(box, f);
  }
  return count;
}

// One round: which blobs level with the box join. Returns how many did.
int RunRound(SideContext& c, GroupBox& box, std::vector<Joined>& joined) {
  c.concerned.clear();
  const int n = static_cast<int>(c.sideState.size());
  for (const int k : c.spans.AcrossLines(c.axis, {c.axis.Start(box), c.axis.End(box)})) {
    if (k >= n) break;
    c.sideState[k] = ClassifyBlob(c, k, box);
    if (c.sideState[k] != kNotConcerned) c.concerned.push_back(k);
  }
  BlockShallowCandidates(c, box);
  const std::optional<Interval> span = CandidateSpan(c);
  if (!span) return 0;
  BlockBehindBlockers(c, box, *span);
  BlockAcrossWideGaps(c, box);
  return JoinCandidates(c, box, joined);
}

// The joined blobs and the seed, in list order.
std::vector<int> AddedWithSeed(const std::vector<Joined>& joined, int seed) {
  std::vector<int> added{seed};
  for (const Joined& j : joined) added.push_back(j.blob);
  std::ranges::sort(added);
  return added;
}

// Only the joined blobs change, so going back when a rule bridged two columns puts them back.
void Undo(BlobFeatureList& features, const std::vector<Joined>& joined, int seed,
          bool seedWasCandidate) {
  for (const Joined& j : joined) {
    features[j.blob].m_inGrouping = true;
    features[j.blob].m_groupId = j.previousGroupId;
  }
  features[seed].m_inGrouping = seedWasCandidate;
}

}  // namespace

int GroupBlobsAlongLines(const ZoningState& state, BlobFeatureList& features,
                         const BlobSpans& spans, const GroupAxis& axis, int seed, int groupId,
                         int memberCount, GroupBox& box, std::vector<int>& sideStates) {
  const int n = static_cast<int>(std::min(state.m_blobs.size(), features.size()));
  if (n < 1 || seed < 0 || seed >= n) return 0;
  sideStates.resize(n);

  const BandWindow window = MeasureBandWindow(features, axis, seed, groupId, memberCount);
  SideContext c{state,      features, spans, axis, seed, groupId, window, GapLimit(window.low),
                sideStates, {}};
  std::vector<Joined> joined;
  const GroupBox entryBox = box;
  const bool seedWasCandidate = features[seed].m_inGrouping;

  int addedCount = 0;
  for (int round = RunRound(c, box, joined); round > 0; round = RunRound(c, box, joined)) {
    addedCount += round;
  }
  if (addedCount == 0) return 0;

  if (!SplitByThinMember(state, features, axis, window.bandSize, AddedWithSeed(joined, seed))) {
    return addedCount;
  }
  Undo(features, joined, seed, seedWasCandidate);
  box = entryBox;
  return 0;
}

}  // namespace vesparol::zoning
