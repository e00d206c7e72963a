// Where a block of lines breaks. A rule or a bar across the block shows as a thin segment of
// nearly solid ink, or one a little thicker that runs at full length; it is cut off on both
// sides. Between text lines the rhythm is steady, so a gap much wider than the one beside it, or
// a pitch that jumps while the lines stay alike, is where one block ends and the next begins.

#include <algorithm>
#include <cmath>

#include "regiontoolkit/rounding.h"
#include "zoning/final/split/profile_segments.h"

namespace vesparol::zoning {
namespace {

// Up to this thickness a segment is a rule when solid; up to three times it, a bar.
constexpr double kRuleInches = 0.05;
constexpr int kBarRuleFactor = 3;
constexpr double kSolidShareSquared = 0.833333;
// A bar is mostly solid bins, or short of all solid by at most this many. It must also be about
// as long as the block's widest line, and then at least this long, or solid without a hole.
constexpr int kBarHoleSlack = 2;
constexpr double kLongBarInches = 1.0;

// A gap is wide against the line before it, and much wider against its neighbour gap.
constexpr double kWideGapOfLine = 2.46;
constexpr double kWideGapOfGap = 1.23;
constexpr double kJumpGapOfGap = 2.0;
// Pitches are compared only between lines whose lengths are within this factor.
constexpr int kAlikeLineFactor = 2;
constexpr double kJumpPitch = 1.27;

double SolidShare() { return std::sqrt(kSolidShareSquared); }

struct SolidTest {
  int ruleBins = 1;
  int widestLine = 0;  // Region pixels of the fullest bin.
  int unit = 1;
};

// The solid bins form one stretch without holes, and there is one.
bool SolidBinsAreOneRun(std::span<const ProfileBin> bins, Range segment) {
  int first = kNone;
  int last = kNone;
  int count = 0;
  for (int b = segment.start; b < segment.end; ++b) {
    if (bins[b].darkShare < SolidShare()) continue;
    if (first == kNone) first = b;
    last = b;
    ++count;
  }
  return count > 0 && count == last - first + 1;
}

bool IsSolidRule(std::span<const ProfileBin> bins, Range segment, const SolidTest& test) {
  double largest = 0;
  double sum = 0;
  for (int b = segment.start; b < segment.end; ++b) {
    largest = std::max(largest, bins[b].darkShare);
    sum += bins[b].darkShare;
  }
  return largest >= SolidShare() || (segment.Length() <= test.ruleBins / 2 && sum <= SolidShare());
}

bool IsSolidBar(std::span<const ProfileBin> bins, Range segment, const SolidTest& test) {
  int solidBins = 0;
  int widest = 0;
  for (int b = segment.start; b < segment.end; ++b) {
    if (bins[b].darkShare >= SolidShare()) ++solidBins;
    widest = std::max(widest, bins[b].shapeCount);
  }
  const int length = segment.Length();
  if (static_cast<double>(solidBins) / length < SolidShare() && solidBins + kBarHoleSlack < length)
    return false;
  if (widest < SolidShare() * test.widestLine) return false;
  if (static_cast<double>(widest) / test.unit >= kLongBarInches) return true;
  return SolidBinsAreOneRun(bins, segment);
}

bool IsSolid(std::span<const ProfileBin> bins, Range segment, const SolidTest& test) {
  if (segment.Length() <= test.ruleBins) return IsSolidRule(bins, segment, test);
  if (segment.Length() <= kBarRuleFactor * test.ruleBins) return IsSolidBar(bins, segment, test);
  return false;
}

void MarkSolid(SegmentMarks& marks, int k) {
  marks.solid[k] = true;
  if (k > 0) marks.cuts[k - 1] = true;
  if (k < std::ssize(marks.cuts)) marks.cuts[k] = true;
}

int Gap(const std::vector<Range>& segments, int k) {
  return segments[k + 1].start - segments[k].end;
}

int Pitch(const std::vector<Range>& segments, int k) {
  return std::max(segments[k + 1].start - segments[k].start, segments[k + 1].end - segments[k].end);
}

bool IsWideGap(int gap, int neighbourGap, int lineLength) {
  return (gap > RoundHalfAway(kWideGapOfLine * lineLength) &&
          gap >= RoundHalfAway(kWideGapOfGap * neighbourGap)) ||
         gap >= RoundHalfAway(kJumpGapOfGap * neighbourGap);
}

bool AreAlike(Range a, Range b) {
  return a.Length() <= kAlikeLineFactor * b.Length() && b.Length() <= kAlikeLineFactor * a.Length();
}

bool IsPitchJump(int pitch, int neighbourPitch) {
  return pitch >= RoundHalfAway(kJumpPitch * neighbourPitch);
}

// Each gap against the one before it, then against the one after it.
void CutWideGaps(const std::vector<Range>& segments, std::vector<bool>& cuts) {
  const int count = std::ssize(segments);
  for (int k = 0; k + 2 < count; ++k) {
    if (!cuts[k + 1] && IsWideGap(Gap(segments, k + 1), Gap(segments, k), segments[k].Length()))
      cuts[k + 1] = true;
  }
  for (int k = 1; k + 1 < count; ++k) {
    if (!cuts[k - 1] && IsWideGap(Gap(segments, k - 1), Gap(segments, k), segments[k].Length()))
      cuts[k - 1] = true;
  }
}

void CutPitchJumps(const std::vector<Range>& segments, std::vector<bool>& cuts) {
  const int count = std::ssize(segments);
  for (int k = 0; k + 2 < count; ++k) {
    if (!cuts[k + 1] && AreAlike(segments[k + 1], segments[k + 2]) &&
        IsPitchJump(Pitch(segments, k + 1), Pitch(segments, k)))
      cuts[k + 1] = true;
  }
  for (int k = 1; k + 1 < count; ++k) {
    if (!cuts[k - 1] && AreAlike(segments[k - 1], segments[k]) &&
        IsPitchJump(Pitch(segments, k - 1), Pitch(segments, k)))
      cuts[k - 1] = true;
  }
}

}  // namespace

int SegmentMarks::CutCount() const { return static_cast<int>(std::ranges::count(cuts, true)); }

SegmentMarks MarkWeakSegments(std::span<const ProfileBin> bins, std::vector<Range>& segments,
                              int unit) {
  const int binCount = std::ssize(bins);
  for (Range& segment : segments) {
    segment.start = std::max(segment.start, 0);
    segment.end = std::min(segment.end, binCount);
  }
  const int count = std::ssize(segments);
  SegmentMarks marks;
  marks.solid.assign(count, false);
  marks.cuts.assign(std::max(count - 1, 0), false);

  SolidTest test;
  test.unit = std::max(unit, 1);
  test.ruleBins = std::max(1, RoundHalfAway(kRuleInches * test.unit));
  for (const ProfileBin& bin : bins) test.widestLine = std::max(test.widestLine, bin.shapeCount);
  for (int k = 0; k < count; ++k) {
    if (IsSolid(bins, segments[k], test)) MarkSolid(marks, k);
  }
  CutWideGaps(segments, marks.cuts);
  CutPitchJumps(segments, marks.cuts);
  return marks;
}

}  // namespace vesparol::zoning
