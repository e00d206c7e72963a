// A group grows round by round. Blobs that share its extent across the lines are tried first,
// since they stand level with it; then those above and below within a pitch of the group, less
// half a band. A blob joins when its band sizes match the group's, its own line pitch matches the
// group's (when it has several lines to show one) and its extent along the lines lines up with
// the group's. Every join measures the group's bands anew, so the next blob is compared with the
// group as it now stands.
//
// The group's result goes on its lowest-index member. A stack of several bands narrower than a
// band is tall rather than wide: its direction is left open. Side grouping then extends the group,
// or the lone seed, along its lines; a lone seed joins whatever side grouping found.

#include "zoning/regions/group_growth.h"

#include <algorithm>
#include <cmath>

#include "zoning/regions/side_grouping.h"

namespace vesparol::zoning {
namespace {

constexpr double kMaxPitchDifference = 0.27;
constexpr int kSeveralBands = 2;
constexpr int kMinGroupMembers = 2;
// A strip this many times longer than it is wide reads along its length.
constexpr int kStripElongation = 12;
// Side grouping is left out for small text whose group is already several bands long.
constexpr double kSideSkipBandSizes = 3;
// Nor is it tried across a stack that is long against its lines, or whose cross bands are many
// and even like those of a column of text.
constexpr double kSideMaxLengthRatio = 3;
constexpr double kSideMaxElongation = 3;
constexpr double kNoLength = 1e-6;

bool PassesJoinTest(const BlobFeatureList& features, const GroupAxis& axis, const GroupScale& scale,
                    const GroupAttempt& attempt, int j) {
  const BlobGroupFeatures& f = features[j];
  const double bandSize = attempt.bands.bandSize;
  if (!scale.SizeFits(bandSize, axis.MaxBand(f)) || !scale.SizeFits(bandSize, axis.MinBand(f))) {
    return false;
  }
  if (axis.BandCount(f) >= kSeveralBands &&
      RelativeDifference(attempt.bands.pitch, axis.MeanPitch(f)) > kMaxPitchDifference) {
    return false;
  }
  return TestIntervalAlignment({axis.CrossStart(attempt.box), axis.CrossEnd(attempt.box)},
                               {axis.CrossStart(f), axis.CrossEnd(f)}, attempt.bands.bandCount,
                               axis.BandCount(f));
}

void Join(BlobFeatureList& features, GroupingWork& work, const GroupAxis& axis,
          GroupAttempt& attempt, int j) {
  ++attempt.memberCount;
  features[j].m_groupId = work.groupCount;
  work.reachState[j] = kOutOfReach;
  features[j].m_inGrouping = false;
  Enclose(attempt.box, features[j]);
  attempt.members.Add(features, axis, j);
  attempt.bands = MeasureGroupMembers(features, axis, attempt.members, attempt.bands);
}

bool TryToJoin(BlobFeatureList& features, GroupingWork& work, const GroupAxis& axis,
               const GroupScale& scale, GroupAttempt& attempt, int j) {
  if (!PassesJoinTest(features, axis, scale, attempt, j)) return false;
  Join(features, work, axis, attempt, j);
  return true;
}

// Within a pitch, less half a band, of the group across its lines.
bool LiesWithinPitch(const BlobGroupFeatures& f, const GroupAxis& axis,
                     const GroupAttempt& attempt) {
  const double reach = attempt.bands.pitch - attempt.bands.bandSize / 2;
  return axis.Start(f) <= axis.End(attempt.box) + reach &&
         axis.End(f) >= axis.Start(attempt.box) - reach;
}

// Every blob in reach is among the marked ones, which are in list order, so the rounds look at
// those alone.
bool RunGrowthRound(const ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                    const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt) {
  MarkGroupReach(state.m_blobs, features, work, axis, attempt.seed, attempt.box);
  for (const int j : work.marked) {
    if (work.reachState[j] == kInReach && axis.Overlaps(features[j], attempt.box)) {
      work.reachState[j] = kInReachOverlapping;
    }
  }
  bool grew = false;
  for (const int j : work.marked) {
    if (work.reachState[j] == kInReachOverlapping &&
        TryToJoin(features, work, axis, scale, attempt, j)) {
      grew = true;
    }
  }
  if (grew) MarkGroupReach(state.m_blobs, features, work, axis, attempt.seed, attempt.box);
  for (const int j : work.marked) {
    if (work.reachState[j] == kInReach && LiesWithinPitch(features[j], axis, attempt) &&
        TryToJoin(features, work, axis, scale, attempt, j)) {
      grew = true;
    }
  }
  return grew;
}

int FirstMember(const BlobFeatureList& features, int groupId) {
  for (int j = 0; j < static_cast<int>(features.size()); ++j) {
    if (features[j].m_groupId == groupId) return j;
  }
  return kNone;
}

double AlongLines(const GroupAxis& axis, const GroupBox& box) {
  return axis.CrossEnd(box) - axis.CrossStart(box);
}

double AcrossLines(const GroupAxis& axis, const GroupBox& box) {
  return axis.End(box) - axis.Start(box);
}

void WriteText(BlobRecord& blob, const GroupScale& scale, double bandSize, int bandCount,
               bool horizontal) {
  blob.m_textSize = scale.TextSize(bandSize);
  blob.m_partCount = bandCount;
  blob.m_horizontalText = horizontal;
  blob.m_orientationDecided = true;
}

void GiveSeedBack(BlobFeatureList& features, GroupingWork& work, GroupAttempt& attempt) {
  attempt.memberCount = 0;
  features[attempt.seed].m_groupId = kNone;
  work.reachState[attempt.seed] = kOutOfReach;
  features[attempt.seed].m_inGrouping = true;
}

void WriteGroupResult(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                      const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt,
                      std::array<bool, 2>& tryAxis) {
  if (attempt.memberCount < kMinGroupMembers) {
    GiveSeedBack(features, work, attempt);
    return;
  }
  tryAxis[OtherAxis(axis).index] = false;
  const int first = FirstMember(features, work.groupCount);
  if (first != kNone) {
    BlobRecord& blob = state.m_blobs[first];
    WriteText(blob, scale, attempt.bands.bandSize, attempt.bands.bandCount, axis.horizontalText);
    if (attempt.bands.bandCount > 1 &&
        RoundHalfAway(attempt.bands.bandSize) > AlongLines(axis, attempt.box)) {
      blob.m_horizontalText = !axis.horizontalText;
      blob.m_orientationDecided = false;
    }
  }
  ++work.groupCount;
}

// How much the seed looks like a column of cross lines: many of them, evenly sized, on a stack
// that is long across the group's lines.
double CrossElongation(const BlobGroupFeatures& seed, const GroupAxis& axis, double along,
                       double across) {
  const GroupAxis& cross = OtherAxis(axis);
  const int crossBands = cross.BandCount(seed);
  double elongation = crossBands <= 1 ? 1 : std::sqrt(static_cast<double>(crossBands));
  if (cross.MinBand(seed) > 0 && cross.MaxBand(seed) > 0) {
    elongation *= static_cast<double>(cross.MinBand(seed)) / cross.MaxBand(seed);
  }
  if (across > kNoLength && along > kNoLength) elongation *= across / along;
  return elongation;
}

int TryGroupingAlongLines(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                          const GroupAxis& axis, GroupAttempt& attempt) {
  const double along = AlongLines(axis, attempt.box);
  const double across = AcrossLines(axis, attempt.box);
  if (!(kSideMaxLengthRatio * along > across)) return 0;
  if (!(CrossElongation(features[attempt.seed], axis, along, across) < kSideMaxElongation)) {
    return 0;
  }
  return GroupBlobsAlongLines(state, features, work.spans, axis, attempt.seed, work.groupCount,
                              attempt.memberCount, attempt.box, work.sideStates);
}

void GroupAlongLines(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                     const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt,
                     std::array<bool, 2>& tryAxis) {
  const double bandSize = attempt.bands.bandSize;
  if (kSideSkipBandSizes * bandSize <= AlongLines(axis, attempt.box) &&
      scale.TextSize(bandSize) < kSmallTextSize) {
    return;
  }
  const bool isGroup = attempt.memberCount >= kMinGroupMembers;
  if (isGroup) --work.groupCount;  // Side grouping extends the group under its own id.
  const int added = TryGroupingAlongLines(state, features, work, axis, attempt);
  if (added == 0) {
    if (isGroup) ++work.groupCount;
    return;
  }
  const int bandCountBefore = attempt.bands.bandCount;
  attempt.bands = MeasureBlobGroup(features, axis, work.groupCount, attempt.bands);
  tryAxis[axis.index] = true;
  tryAxis[OtherAxis(axis).index] = false;
  const int first = FirstMember(features, work.groupCount);
  if (first != kNone) {
    BlobRecord& blob = state.m_blobs[first];
    WriteText(blob, scale, attempt.bands.bandSize, attempt.bands.bandCount, axis.horizontalText);
    if (attempt.bands.bandCount < bandCountBefore && attempt.bands.bandCount < kSeveralBands) {
      blob.m_orientationDecided = false;
    }
  }
  if (attempt.memberCount == 0) {
    features[attempt.seed].m_groupId = work.groupCount;
    work.reachState[attempt.seed] = kOutOfReach;
    features[attempt.seed].m_inGrouping = false;
    attempt.memberCount = 1;
  }
  ++work.groupCount;
  attempt.memberCount += added;
}

}  // namespace

void MarkGroupReach(const std::vector<BlobRecord>& blobs, const BlobFeatureList& features,
                    GroupingWork& work, const GroupAxis& axis, int seed, const GroupBox& box) {
  const std::vector<std::uint8_t>& allowed = work.allowed[axis.index];
  std::vector<int> marked;
  for (const int j : work.spans.AlongLines(axis, {axis.CrossStart(box), axis.CrossEnd(box)})) {
    const BlobGroupFeatures& f = features[j];
    if (j == seed || !f.m_inGrouping || blobs[j].m_parent != blobs[seed].m_parent ||
        !axis.CrossOverlaps(f, box)) {
      continue;
    }
    const bool eligible =
        SkewsAgree(blobs[j], blobs[seed]) && !axis.RunsTheOtherWay(blobs[j]) && allowed[j];
    work.reachState[j] = eligible ? kInReach : kOutOfReach;
    marked.push_back(j);
  }
  work.AddMarked(marked);
}

void GrowBlobGroup(const ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                   const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt) {
  attempt.memberCount = 1;
  features[attempt.seed].m_groupId = work.groupCount;
  work.reachState[attempt.seed] = kOutOfReach;
  features[attempt.seed].m_inGrouping = false;
  // Only joins give blobs the id from here on, so one pass finds the members to start from.
  attempt.members.Clear();
  for (int j = 0; j < static_cast<int>(features.size()); ++j) {
    if (features[j].m_groupId == work.groupCount) attempt.members.Add(features, axis, j);
  }
  while (RunGrowthRound(state, features, work, axis, scale, attempt)) {
  }
  attempt.members.Clear();
}

void SettleGroupAttempt(ZoningState& state, BlobFeatureList& features, GroupingWork& work,
                        const GroupAxis& axis, const GroupScale& scale, GroupAttempt& attempt,
                        std::array<bool, 2>& tryAxis) {
  WriteGroupResult(state, features, work, axis, scale, attempt, tryAxis);
  GroupAlongLines(state, features, work, axis, scale, attempt, tryAxis);
}

void GiveDefaultDirection(BlobRecord& blob, const BlobGroupFeatures& f, const GroupScale& scale) {
  const int width = f.m_skewedWidth;
  const int height = f.m_skewedHeight;
  if (kStripElongation * height <= width) {
    WriteText(blob, scale, f.m_meanRowBandHeight, f.RowBandCount(), true);
  } else if (kStripElongation * width <= height) {
    WriteText(blob, scale, f.m_meanColumnBandWidth, f.ColumnBandCount(), false);
  } else {
    blob.m_textSize = scale.TextSize(f.m_meanRowBandHeight);
    blob.m_partCount = 0;
    blob.m_horizontalText = true;
  }
}

}  // namespace vesparol::zoning
