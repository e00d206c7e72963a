// A seed of one line shows no pitch of its own, so it borrows one from the blobs in reach beside
// it: on each side, the near edge of the nearest band beyond the seed that the seed's edge leaves
// mostly uncut, and of the band after that. Two bands that step as evenly as the seed's gap to the
// first confirm the gap; the gaps of both sides give the pitch, and a gap seen on one side only is
// trusted only when it is a plain line gap.
//
// Positions are signed so that one walk serves both sides: after the seed they are as they are,
// before it negated, and "beyond" always means greater.

#include "zoning/regions/neighbour_pitch.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vesparol::zoning {
namespace {

// A band the reference line cuts this deep is the line itself, not the next one.
constexpr double kMaxCutShare = 0.7;
constexpr double kMaxLineGapBands = 2.46;
constexpr double kMaxGapDifference = 0.27;
constexpr double kMaxPitchDifference = 0.27;
// A gap seen on one side only must be a plain line gap, wider when two bands confirm it.
constexpr double kOneSidedGapBands = 1.23;
constexpr double kConfirmedOneSidedGapBands = 1.74;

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
  for (const int j : c.work.marked) {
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
  const double bandSize = c.bandSize;
  double gap = 0;
  if (!second) {
    gap = *next - seedEdge;
  } else {
    const double seedToNext = *next + bandSize - seedEdge;
    const double nextToSecond = *second - *next;
    if (!(RelativeDifference(seedToNext, nextToSecond) < kMaxGapDifference)) return result;
    gap = ((*next - seedEdge) + LineGapBeyond(*next, *second, bandSize, side)) / 2;
    result.confirmed = true;
  }
  if (gap <= kMaxLineGapBands * bandSize) result.gap = gap;
  return result;
}

// A gap seen on one side only is kept when it is no wider than a plain line gap.
bool IsPlainLineGap(const SideGap& side, double bandSize) {
  const double limit = bandSize * (side.confirmed ? kConfirmedOneSidedGapBands : kOneSidedGapBands);
  return *side.gap < limit;
}

}  // namespace

void BorrowPitchFromNeighbours(const std::vector<BlobRecord>& blobs,
                               const BlobFeatureList& features, GroupingWork& work,
                               const GroupAxis& axis, const GroupScale& scale,
                               GroupAttempt& attempt) {
  MarkGroupReach(blobs, features, work, axis, attempt.seed, attempt.box);
  const double bandSize = attempt.bands.bandSize;
  const NeighbourContext c{features, work, axis, scale, bandSize};
  const SideGap after = MeasureSideGap(c, axis.End(attempt.box), SignedSide{1});
  const SideGap before = MeasureSideGap(c, -axis.Start(attempt.box), SignedSide{-1});
  if (!after.gap && !before.gap) {
    attempt.pitchKnown = false;
    return;
  }
  if (after.gap && before.gap) {
    const double pitchAfter = *after.gap + bandSize;
    const double pitchBefore = *before.gap + bandSize;
    attempt.bands.pitch = RelativeDifference(pitchAfter, pitchBefore) >= kMaxPitchDifference
                              ? std::min(pitchAfter, pitchBefore)
                              : (pitchAfter + pitchBefore) / 2;
    attempt.pitchKnown = true;
    return;
  }
  const SideGap& side = after.gap ? after : before;
  attempt.bands.pitch = *side.gap + bandSize;
  attempt.pitchKnown = IsPlainLineGap(side, bandSize);
}

}  // namespace vesparol::zoning
