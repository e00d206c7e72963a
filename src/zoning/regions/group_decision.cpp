// Text blobs are grouped by their bands. A screening pass first settles along which axes each
// blob may group: a blob whose row bands are many and even is not a column of text, thin strips
// are rules rather than text, and a blob far taller than its bands account for holds something
// else between them. Then every free candidate in list order seeds a row attempt and a column
// attempt. The seed's own bands decide whether an axis is worth trying (uneven bands are not one
// paragraph's lines) and whether the seed shows its line pitch. A seed of one line borrows the
// pitch from the nearest matching bands of its neighbours above and below; a pitch seen on one
// side only is trusted only when the gap is a plain line gap. Growth and side grouping then make
// the group.

#include "zoning/regions/group_decision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/group_barriers.h"
#include "zoning/regions/group_growth.h"

namespace vesparol::zoning {
namespace {

// ---- Screening.

// A regularity score this high, and this far above the other axis's, rules the other axis out.
constexpr double kDominantRegularity = 5;
constexpr double kDominantRegularityLead = 5;
// Cross bands this even keep their axis all the same: evenly wide marks pass for vertical lines.
constexpr double kEvenBandRatio = 0.4;
constexpr int kEvenBandDifference = 4;
// Strips thinner than twice this are rules.
constexpr double kStripUnitInches = 0.02;
constexpr int kStripElongation = 5;
constexpr int kRuleElongation = 25;
constexpr int kLimitRuleElongation = 50;
constexpr double kStripTolerance = 1e-6;
// Taller than this many times its bands: something else lies between them.
constexpr double kMaxBandFill = 4.92;
constexpr double kNoBandExtent = 1e-6;

// ---- Seed gates.

constexpr int kSeedElongation = 12;
constexpr double kMaxBandSizeRatio = 0.4;
constexpr double kMaxBandStepRatio = 0.27;

// ---- Pitch from the neighbours' bands.

// A band the reference line cuts this deep is the line itself, not the next one.
constexpr double kMaxCutShare = 0.7;
constexpr double kMaxLineGapBands = 2.46;
constexpr double kMaxGapDifference = 0.27;
constexpr double kMaxPitchDifference = 0.27;
// A gap seen on one side only must be a plain line gap, wider when two bands confirm it.
constexpr double kOneSidedGapBands = 1.23;
constexpr double kConfirmedOneSidedGapBands = 1.74;

const std::array<const GroupAxis*, 2> kAxes{&kRowAxis, &kColumnAxis};

// (bands − 1) × evenness: high for many bands of one size.
double RegularityScore(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const int count = axis.BandCount(f);
  if (count <= 0) return 0;
  const int minBand = axis.MinBand(f);
  const double ratio = minBand > 0 ? static_cast<double>(axis.MaxBand(f)) / minBand - 1 : 0;
  return (count - 1) * (1 - ratio);
}

bool HasEvenBands(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const int minBand = axis.MinBand(f);
  const double ratio = minBand > 0 ? static_cast<double>(axis.MaxBand(f)) / minBand - 1 : 0;
  return ratio <= kEvenBandRatio || axis.MaxBand(f) - minBand <= kEvenBandDifference;
}

// The regular axis rules out the other one, unless the other one's bands are even and the blob
// is long enough along them.
void RuleOutIrregularAxis(const BlobGroupFeatures& f, const GroupAxis& regular,
                          std::array<bool, 2>& allowed) {
  const GroupAxis& other = OtherAxis(regular);
  const double regularScore = RegularityScore(f, regular);
  const double otherScore = RegularityScore(f, other);
  if (regularScore >= kDominantRegularity && regularScore - otherScore >= kDominantRegularityLead) {
    allowed[other.index] = false;
  }
  if (regular.BandCount(f) * regular.CrossExtent(f) < other.BandCount(f) * regular.Extent(f) &&
      HasEvenBands(f, other)) {
    allowed[other.index] = true;
  }
}

// A strip of at most one band along `axis` and thin across it is a rule: it leaves the other
// axis, and when very long also this one and the candidates.
void RuleOutStrip(BlobGroupFeatures& f, const GroupAxis& axis, int stripLimit,
                  std::array<bool, 2>& allowed) {
  const int thickness = axis.Extent(f);
  const int length = axis.CrossExtent(f);
  if (!(axis.BandCount(f) < 2 && length >= kStripElongation * thickness)) return;
  const int other = OtherAxis(axis).index;
  if (thickness < stripLimit - kStripTolerance) {
    allowed[other] = false;
    if (length >= kRuleElongation * thickness) {
      allowed[axis.index] = false;
      f.m_inGrouping = false;
    }
  } else if (thickness < stripLimit + kStripTolerance) {
    if (length >= kRuleElongation * thickness) allowed[other] = false;
    if (length >= kLimitRuleElongation * thickness) {
      allowed[axis.index] = false;
      f.m_inGrouping = false;
    }
  }
}

double BandFill(const BlobGroupFeatures& f, const GroupAxis& axis) {
  const double bandExtent = axis.BandCount(f) * axis.MeanBand(f);
  return bandExtent >= kNoBandExtent ? axis.Extent(f) / bandExtent : 0;
}

void ScreenBlob(const BlobRecord& blob, BlobGroupFeatures& f, const GroupScale& scale,
                GroupingWork& work, int j) {
  std::array<bool, 2> allowed{true, true};
  if (RegularityScore(f, kColumnAxis) <= RegularityScore(f, kRowAxis)) {
    RuleOutIrregularAxis(f, kRowAxis, allowed);
  } else {
    RuleOutIrregularAxis(f, kColumnAxis, allowed);
  }
  if (f.RowBandCount() < 2 || f.ColumnBandCount() < 2) {
    const int stripLimit = 2 * std::max(1, RoundHalfAway(kStripUnitInches * scale.unit));
    RuleOutStrip(f, kRowAxis, stripLimit, allowed);
    RuleOutStrip(f, kColumnAxis, stripLimit, allowed);
  }
  if (blob.m_orientationDecided) {
    allowed[blob.m_horizontalText ? kColumnAxis.index : kRowAxis.index] = false;
  }
  if (allowed[0] || allowed[1]) {
    for (const GroupAxis* axis : kAxes) {
      if (BandFill(f, *axis) > kMaxBandFill) allowed[axis->index] = false;
    }
    if (!allowed[0] && !allowed[1]) f.m_inGrouping = false;
  }
  for (const GroupAxis* axis : kAxes) work.allowed[axis->index][j] = allowed[axis->index];
}

// ---- Seed gates.

struct SeedGates {
  std::array<bool, 2> tryAxis{true, true};
  std::array<bool, 2> pitchKnown{false, false};
};

// Bands of one size at one step: the seed's lines are one paragraph's.
bool HasRegularBands(const BlobGroupFeatures& f, const GroupAxis& axis, int tolerance) {
  const int sizeDifference = axis.MaxBand(f) - axis.MinBand(f);
  const double sizeRatio =
      axis.MinBand(f) > 0 ? static_cast<double>(sizeDifference) / axis.MinBand(f) : 0;
  const int stepDifference = axis.MaxStep(f) - axis.MinStep(f);
  const double stepRatio =
      axis.MinStep(f) > 0 ? static_cast<double>(stepDifference) / axis.MinStep(f) : 0;
  return !((sizeRatio > kMaxBandSizeRatio && sizeDifference > tolerance) ||
           (stepRatio > kMaxBandStepRatio && stepDifference > tolerance));
}

bool HasTwoEvenBands(const BlobGroupFeatures& f, const GroupAxis& axis, int tolerance) {
  const int difference = axis.MaxBand(f) - axis.MinBand(f);
  const double ratio = axis.MinBand(f) < 1 ? 0 : static_cast<double>(difference) / axis.MinBand(f);
  return ratio <= kMaxBandSizeRatio && difference <= tolerance;
}

// A count of no band or of three and more shows the seed's own pitch; one or two bands do not.
bool ShowsOwnPitch(int bandCount) { return bandCount == 0 || bandCount >= 3; }

SeedGates DecideSeedGates(const BlobGroupFeatures& f, const GroupScale& scale) {
  SeedGates gates;
  const int rows = f.RowBandCount();
  const int columns = f.ColumnBandCount();
  std::array<bool, 2> check{};
  for (const GroupAxis* axis : kAxes) {
    check[axis->index] = ShowsOwnPitch(axis->BandCount(f));
    gates.pitchKnown[axis->index] = check[axis->index];
  }
  const bool fewBands =
      (rows == 1 && (columns == 1 || columns == 2)) || (rows == 2 && columns == 1);
  if (fewBands) {
    if (kSeedElongation * f.m_skewedHeight <= f.m_skewedWidth) {
      gates.tryAxis[kColumnAxis.index] = false;
    } else if (kSeedElongation * f.m_skewedWidth <= f.m_skewedHeight) {
      gates.tryAxis[kRowAxis.index] = false;
    }
  }
  for (const GroupAxis* axis : kAxes) {
    if (check[axis->index] && axis->BandCount(f) >= 1 &&
        !HasRegularBands(f, *axis, scale.bandTolerance)) {
      gates.tryAxis[axis->index] = false;
    }
  }
  for (const GroupAxis* axis : kAxes) {
    if (axis->BandCount(f) != 2 || check[axis->index]) continue;
    if (HasTwoEvenBands(f, *axis, scale.bandTolerance)) {
      gates.pitchKnown[axis->index] = true;
    } else {
      gates.tryAxis[axis->index] = false;
    }
  }
  // A bandless seed tries the axis along which it is a long strip, and only that.
  for (const GroupAxis* axis : kAxes) {
    if (axis->BandCount(f) != 0) continue;
    gates.tryAxis[axis->index] = false;
    if (kSeedElongation * axis->Extent(f) <= axis->CrossExtent(f)) {
      gates.tryAxis[OtherAxis(*axis).index] = false;
      gates.tryAxis[axis->index] = true;
    }
  }
  return gates;
}

// ---- Pitch from the neighbours' bands. Positions are signed so that one walk serves both sides:
// after the seed they are as they are, before it negated, and "beyond" always means greater.

struct SignedSide {
  double sign;  // 1 after the seed, −1 before it.
};

struct NeighbourContext {
  const BlobFeatureList& features;
  const GroupingWork& work;
  const GroupAxis& axis;
  const GroupScale& scale;
  double bandSize;
};

bool BandSizesFit(const NeighbourContext& c, const BlobGroupFeatures& f, const Range& band) {
  return c.scale.SizeFits(c.bandSize, band.Length()) &&
         c.scale.SizeFits(c.bandSize, c.axis.MaxBand(f)) &&
         c.scale.SizeFits(c.bandSize, c.axis.MinBand(f));
}

// The near side of the blob's first band beyond the line that the line leaves mostly uncut.
std::optional<double> NextBandOf(const NeighbourContext& c, const BlobGroupFeatures& f, double line,
                                 SignedSide side) {
  const std::vector<Range>& bands = c.axis.Bands(f);
  const int count = static_cast<int>(bands.size());
  for (int step = 0; step < count; ++step) {
    const Range& band = bands[side.sign > 0 ? step : count - 1 - step];
    const double top = band.start + c.axis.Start(f);
    const double bottom = band.end + c.axis.Start(f);
    const double nearSide = side.sign > 0 ? top : -bottom;
    const double farSide = side.sign > 0 ? bottom : -top;
    if (nearSide <= line && farSide <= line) continue;
    if (!BandSizesFit(c, f, band)) continue;
    const int height = band.Length();
    const double cutShare = nearSide < line ? (height > 0 ? (line - nearSide) / height : 1.0) : 0;
    if (cutShare >= kMaxCutShare) continue;
    return nearSide;
  }
  return std::nullopt;
}

// The nearest such band of any blob in reach.
std::optional<double> NearestBandBeyond(const NeighbourContext& c, double line, SignedSide side) {
  std::optional<double> nearest;
  for (int j = 0; j < static_cast<int>(c.features.size()); ++j) {
    if (c.work.reachState[j] != kInReach) continue;
    const BlobGroupFeatures& f = c.features[j];
    const double farEnd = side.sign > 0 ? c.axis.End(f) : -c.axis.Start(f);
    if (!(farEnd > line)) continue;
    const std::optional<double> band = NextBandOf(c, f, line, side);
    if (band && (!nearest || *band < *nearest)) nearest = band;
  }
  return nearest;
}

struct SideGap {
  std::optional<double> gap;  // Accepted gap between the seed and the next line.
  bool confirmed = false;     // Two bands beyond the seed agreed on it.
};

// The gap between the next and the second line, summed in the order of image coordinates on
// either side: before the seed that is (next − band) − second, which negating the other side's
// (second − next) − band would round differently.
double LineGapBeyond(double next, double second, double bandSize, SignedSide side) {
  if (side.sign > 0) return second - next - bandSize;
  const double nextLine = -next;
  const double secondLine = -second;
  return nextLine - bandSize - secondLine;
}

SideGap MeasureSideGap(const NeighbourContext& c, double seedEdge, SignedSide side) {
  SideGap result;
  const std::optional<double> next = NearestBandBeyond(c, seedEdge, side);
  if (!next) return result;
  const std::optional<double> second = NearestBandBeyond(c, *next + c.bandSize, side);
  const double m = c.bandSize;
  double gap = 0;
  if (!second) {
    gap = *next - seedEdge;
  } else {
    const double seedToNext = *next + m - seedEdge;
    const double nextToSecond = *second - *next;
    if (!(RelativeDifference(seedToNext, nextToSecond) < kMaxGapDifference)) return result;
    gap = ((*next - seedEdge) + LineGapBeyond(*next, *second, m, side)) / 2;
    result.confirmed = true;
  }
  if (gap <= kMaxLineGapBands * m) result.gap = gap;
  return result;
}

// A gap seen on one side only is kept when it is no wider than a plain line gap.
bool IsPlainLineGap(const SideGap& side, double bandSize) {
  const double limit = bandSize * (side.confirmed ? kConfirmedOneSidedGapBands : kOneSidedGapBands);
  return *side.gap < limit;
}

// A seed of one line takes its pitch from the nearest lines of the blobs in reach above and below.
void BorrowPitchFromNeighbours(const std::vector<BlobRecord>& blobs,
                               const BlobFeatureList& features, GroupingWork& work,
                               const GroupAxis& axis, const GroupScale& scale,
                               GroupAttempt& attempt) {
  MarkGroupReach(blobs, features, work, axis, attempt.seed, attempt.box);
  const double m = attempt.bands.bandSize;
  const NeighbourContext c{features, work, axis, scale, m};
  const SideGap after = MeasureSideGap(c, axis.End(attempt.box), SignedSide{1});
  const SideGap before = MeasureSideGap(c, -axis.Start(attempt.box), SignedSide{-1});
  if (!after.gap && !before.gap) {
    attempt.pitchKnown = false;
    return;
  }
  if (after.gap && before.gap) {
    const double pitchAfter = *after.gap + m;
    const double pitchBefore = *before.gap + m;
    attempt.bands.pitch = RelativeDifference(pitchAfter, pitchBefore) >= kMaxPitchDifference
                              ? std::min(pitchAfter, pitchBefore)
                              : (pitchAfter + pitchBefore) / 2;
    attempt.pitchKnown = true;
    return;
  }
  const SideGap& side = after.gap ? after : before;
  attempt.bands.pitch = *side.gap + m;
  attempt.pitchKnown = IsPlainLineGap(side, m);
}

// ---- The seed loop.

// Blobs set aside behind a barrier of the last seed are candidates again unless they joined.
void RestoreSetAside(BlobFeatureList& features, GroupingWork& work) {
  for (const int j : work.setAside.flagged) {
    if (j < static_cast<int>(features.size()) && features[j].m_groupId == kNone)
      features[j].m_inGrouping = true;
    work.setAside.flags[j] = 0;
  }
  work.setAside.flagged.clear();
}

void ResetReach(GroupingWork& work, int seed) {
  std::fill(work.reachState.begin(), work.reachState.end(), kOutOfReach);
  work.reachState[seed] = kSeedInHand;
}

void TryAxis(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
             const GroupAxis& axis, const GroupScale& scale, int seed, SeedGates& gates) {
  const BlobGroupFeatures& f = features[seed];
  GroupAttempt attempt;
  attempt.seed = seed;
  attempt.parent = state.m_blobs[seed].m_parent;
  attempt.box = BlobBox(f);
  attempt.bands = {axis.MeanBand(f), axis.MeanPitch(f), axis.BandCount(f)};
  attempt.pitchKnown = gates.pitchKnown[axis.index];
  MarkSiblingNeighbours(state.m_blobs, features, axis, seed, attempt.box, attempt.parent,
                        work.setAside, work.reachState);
  if (!work.allowed[axis.index][seed]) {
    gates.tryAxis[axis.index] = false;
    return;
  }
  if (!attempt.pitchKnown) {
    BorrowPitchFromNeighbours(state.m_blobs, features, work, axis, scale, attempt);
  }
  if (attempt.pitchKnown) GrowBlobGroup(state, features, work, axis, scale, attempt);
  SettleGroupAttempt(state, features, work, axis, scale, attempt, gates.tryAxis);
}

void DecideSeed(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                const GroupScale& scale, int seed) {
  SeedGates gates = DecideSeedGates(features[seed], scale);
  ResetReach(work, seed);
  if (gates.tryAxis[kRowAxis.index]) {
    TryAxis(state, features, work, kRowAxis, scale, seed, gates);
  }
  ResetReach(work, seed);
  RestoreSetAside(features, work);
  if (gates.tryAxis[kColumnAxis.index]) {
    TryAxis(state, features, work, kColumnAxis, scale, seed, gates);
  }
  if (!gates.tryAxis[kRowAxis.index] && !gates.tryAxis[kColumnAxis.index]) {
    GiveDefaultDirection(state.m_blobs[seed], features[seed], scale);
  }
}

}  // namespace

int DecideBlobGroups(ZoningState& state, BlobFeatureList& features) {
  if (features.size() != state.m_blobs.size()) return 0;
  const int n = static_cast<int>(features.size());
  const GroupScale scale(state.m_resolution);
  GroupingWork work(n);
  for (int j = 0; j < n; ++j) ScreenBlob(state.m_blobs[j], features[j], scale, work, j);
  for (int seed = 0; seed < n; ++seed) {
    RestoreSetAside(features, work);
    if (features[seed].m_inGrouping) DecideSeed(state, features, work, scale, seed);
  }
  return work.groupCount;
}

}  // namespace vesparol::zoning
