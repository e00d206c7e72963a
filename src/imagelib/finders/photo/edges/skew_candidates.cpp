// Each print on the bed may lie at an angle of its own, so the vote on pair angles is read for
// several peaks. Only the boundaries of the edge map's patches take part: the inside of a textured
// picture is all edge, and would vote for every angle alike.

#include "imagelib/finders/photo/edges/skew_candidates.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>

#include "regiontoolkit/byte_words.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMostCandidates = 12;
constexpr int kFlankBins = 2;  // At most, on either side of a peak.

// The vote costs the square of the number of points, so that grows slowly with the pixel count.
struct SampleSize {
  std::int64_t fromPixels;
  int points;
};
constexpr std::array<SampleSize, 3> kSampleSizes{{{100000, 2000}, {25000, 1500}, {1000, 1000}}};
constexpr int kLeastPoints = 20;

constexpr double kLeastVoteShare = 0.4;  // Of a stronger candidate's votes.
constexpr double kCliffFactor = 3.0;     // A cliff exceeds so many times all later drops.

bool HasNeighboursOfBothKinds(const LabelMap& map, int x, int y) {
  int neighbours = 0;
  int foreground = 0;
  const auto visit = [&](Label neighbour) {
    ++neighbours;
    foreground += neighbour == kLabelForeground ? 1 : 0;
  };
  if (x > 0) visit(map.At(x - 1, y));
  if (x + 1 < map.Width()) visit(map.At(x + 1, y));
  if (y > 0) visit(map.At(x, y - 1));
  if (y + 1 < map.Height()) visit(map.At(x, y + 1));
  return foreground > 0 && foreground < neighbours;
}

std::vector<RealPoint> SampleBoundaries(const LabelMap& boundaries) {
  const std::int64_t pixels = CountForeground(boundaries);
  for (const SampleSize size : kSampleSizes) {
    if (pixels < size.fromPixels) continue;
    return SampleForeground(boundaries, size.points, static_cast<int>(pixels / size.points));
  }
  return SampleForeground(boundaries, static_cast<int>(pixels), 1);
}

// A flank ends where the votes stop falling.
Range PeakWithFlanks(const AngleHistogram& votes, int peak) {
  int first = peak;
  while (first > std::max(peak - kFlankBins, 0) && votes[first - 1] < votes[first]) --first;
  int last = peak;
  while (last < std::min(peak + kFlankBins, kAngleBinCount - 1) && votes[last + 1] < votes[last]) {
    ++last;
  }
  return {first, last + 1};
}

int CountBeforeDrop(const std::vector<SkewCandidate>& candidates) {
  const int count = static_cast<int>(candidates.size());
  for (int next = 1; next < count; ++next) {
    const int before = candidates[next - 1].votes;
    const int after = candidates[next].votes;
    if (Share(after, before) < kLeastVoteShare) return next;

    // Beyond a cliff the votes are level, so those candidates stand or fall together.
    const int laterDrops = next + 1 < count ? after - candidates.back().votes : after;
    if (kCliffFactor * laterDrops < before - after) {
      return Share(after, candidates.front().votes) < kLeastVoteShare ? next : count;
    }
  }
  return count;
}

}  // namespace

LabelMap OutlineEdgesOnContent(const LabelMap& content, const LabelMap& edges) {
  // Over iterators rather than two ranges: a loop that must watch the ends of both is not
  // vectorised.
  LabelMap both(edges.Extent());
  const std::span<const Label> inside =
      content.Bytes().first(std::min(content.Bytes().size(), edges.Bytes().size()));
  std::transform(inside.begin(), inside.end(), edges.Bytes().begin(), both.Bytes().begin(),
                 std::bit_and<Label>());

  // The edges of a page are few, and the rows between them are passed over a word at a time.
  LabelMap boundaries(both.Extent());
  const int width = both.Width();
  for (int y = 0; y < both.Height(); ++y) {
    const Label* const row = both.Row(y).data();
    for (int x = FindByte(row, 0, width, kLabelForeground); x < width;
         x = FindByte(row, x + 1, width, kLabelForeground)) {
      if (HasNeighboursOfBothKinds(both, x, y)) boundaries.At(x, y) = kLabelForeground;
    }
  }
  return boundaries;
}

EdgeSkews FindEdgeSkewCandidates(const LabelMap& boundaries, Resolution dpi) {
  const std::vector<RealPoint> points = SampleBoundaries(boundaries);
  if (std::ssize(points) < kLeastPoints) return {.candidates = {SkewCandidate{}}};
  const AngleHistogram votes = VoteSampleAngles(points, boundaries.Width(), LeastPairDistance(dpi));
  return {.candidates = TakeSkewPeaks(votes),
          .confidence = MeasurePeakSignificance(votes, HighestAngleBin(votes))};
}

std::vector<SkewCandidate> TakeSkewPeaks(AngleHistogram votes) {
  std::vector<SkewCandidate> candidates(kMostCandidates);
  // Once the votes are spent, the first bin is the highest. Such candidates have no votes, so the
  // trim drops them, unless nothing voted at all: then the one left is the first bin's direction.
  for (SkewCandidate& candidate : candidates) {
    const int peak = HighestAngleBin(votes);
    candidate = {.radians = AngleOfBin(peak), .votes = votes[peak]};
    const Range taken = PeakWithFlanks(votes, peak);
    std::fill(votes.begin() + taken.start, votes.begin() + taken.end, 0);
  }
  return candidates;
}

void TrimSkewCandidates(std::vector<SkewCandidate>& candidates) {
  candidates.resize(CountBeforeDrop(candidates));
}

}  // namespace vesparol::imagelib
