// Text blobs are grouped by their bands. A screening pass first settles along which axes each
// blob may group. Then every free candidate in list order seeds a row attempt and a column
// attempt. The seed's own bands decide whether an axis is worth trying (uneven bands are not one
// paragraph's lines) and whether the seed shows its line pitch. A seed of one line borrows the
// pitch from the nearest matching bands of its neighbours above and below; a pitch seen on one
// side only is trusted only when the gap is a plain line gap. Growth and side grouping then make
// the group.

#include "zoning/regions/group_decision.h"

#include <algorithm>
#include <array>

#include "zoning/regions/group_axis.h"
#include "zoning/regions/group_barriers.h"
#include "zoning/regions/group_growth.h"
#include "zoning/regions/group_screening.h"
#include "zoning/regions/neighbour_pitch.h"

namespace vesparol::zoning {
namespace {

constexpr int kSeedElongation = 12;
constexpr double kMaxBandSizeRatio = 0.4;
constexpr double kMaxBandStepRatio = 0.27;

const std::array<const GroupAxis*, 2> kAxes{&kRowAxis, &kColumnAxis};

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

// A seed of one or two bands both ways that is very long along one axis is a strip along it: it
// does not try the axis across.
void SkipAcrossLongStrip(const BlobGroupFeatures& f, SeedGates& gates) {
  const int rows = f.RowBandCount();
  const int columns = f.ColumnBandCount();
  const bool fewBands =
      (rows == 1 && (columns == 1 || columns == 2)) || (rows == 2 && columns == 1);
  if (!fewBands) return;
  if (kSeedElongation * f.m_skewedHeight <= f.m_skewedWidth) {
    gates.tryAxis[kColumnAxis.index] = false;
  } else if (kSeedElongation * f.m_skewedWidth <= f.m_skewedHeight) {
    gates.tryAxis[kRowAxis.index] = false;
  }
}

// Lines of one paragraph are regular: a seed that shows its own pitch along the axis tries it only
// with regular bands, and one of two bands only when they are even, which then shows the pitch.
void GateOnOwnBands(const BlobGroupFeatures& f, const GroupAxis& axis, int tolerance,
                    SeedGates& gates) {
  const int count = axis.BandCount(f);
  if (ShowsOwnPitch(count) && count >= 1 && !HasRegularBands(f, axis, tolerance)) {
    gates.tryAxis[axis.index] = false;
  }
  if (count != 2 || ShowsOwnPitch(count)) return;
  if (HasTwoEvenBands(f, axis, tolerance)) {
    gates.pitchKnown[axis.index] = true;
  } else {
    gates.tryAxis[axis.index] = false;
  }
}

// A bandless seed tries the axis along which it is a long strip, and only that.
void FollowBandlessStrip(const BlobGroupFeatures& f, const GroupAxis& axis, SeedGates& gates) {
  if (axis.BandCount(f) != 0) return;
  gates.tryAxis[axis.index] = false;
  if (kSeedElongation * axis.Extent(f) <= axis.CrossExtent(f)) {
    gates.tryAxis[OtherAxis(axis).index] = false;
    gates.tryAxis[axis.index] = true;
  }
}

SeedGates DecideSeedGates(const BlobGroupFeatures& f, const GroupScale& scale) {
  SeedGates gates;
  for (const GroupAxis* axis : kAxes) {
    gates.pitchKnown[axis->index] = ShowsOwnPitch(axis->BandCount(f));
  }
  SkipAcrossLongStrip(f, gates);
  for (const GroupAxis* axis : kAxes) GateOnOwnBands(f, *axis, scale.bandTolerance, gates);
  for (const GroupAxis* axis : kAxes) FollowBandlessStrip(f, *axis, gates);
  return gates;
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

void TryAxis(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
             const GroupAxis& axis, const GroupScale& scale, int seed, SeedGates& gates) {
  const BlobGroupFeatures& f = features[seed];
  GroupAttempt attempt;
  attempt.seed = seed;
  attempt.parent = state.m_blobs[seed].m_parent;
  attempt.box = BlobBox(f);
  attempt.bands = {axis.MeanBand(f), axis.MeanPitch(f), axis.BandCount(f)};
  attempt.pitchKnown = gates.pitchKnown[axis.index];
  MarkSiblingNeighbours(state.m_blobs, features, axis, seed, attempt.box, attempt.parent, work);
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
  work.ResetReach(seed);
  if (gates.tryAxis[kRowAxis.index]) {
    TryAxis(state, features, work, kRowAxis, scale, seed, gates);
  }
  work.ResetReach(seed);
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
  GroupingWork work(features);
  for (int j = 0; j < n; ++j) ScreenBlob(state.m_blobs[j], features[j], scale, work, j);
  work.ListCandidates(features);
  for (int seed = 0; seed < n; ++seed) {
    RestoreSetAside(features, work);
    if (features[seed].m_inGrouping) DecideSeed(state, features, work, scale, seed);
  }
  return work.groupCount;
}

}  // namespace vesparol::zoning
