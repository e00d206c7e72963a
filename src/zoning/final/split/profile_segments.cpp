// From the peaks of a profile across text lines to one segment for each line. A peak of the
// smoothed ink share is only roughly a line: noise makes weak peaks of its own, one thick line can
// show two tops, and the smoothing widens every peak into the gap beside it. So weak peaks go,
// overlapping ones join, and each segment is trimmed back to the bins where its ink stands at
// least at a third of its fullest. A thin line that nearly touches a much thicker one is an accent
// or an underline of it and joins it. Last, a gap that never empties is no gap between lines:
// it holds ink all the way across, or ink whose edges run steadily on from line to line, as in a
// picture or a column of figures.

#include "zoning/final/split/profile_segments.h"

#include <algorithm>
#include <cstdlib>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

// Segments this close are neighbours, and trimming leaves this much of a slope alone.
constexpr double kNeighbourGapInches = 0.02;

// A peak needs a bin of this ink share, and this share on average.
constexpr double kLeastPeakShare = 0.02;
constexpr double kLeastMeanShare = 0.01;

// The core of a segment: its bins with ink of at least this share of its fullest.
constexpr double kCoreShareOfTop = 0.35;

// A neighbour more than this many times shorter, and not solid, joins the longer segment.
constexpr double kShortNeighbourFactor = 2.0;
constexpr double kSolidShare = 0.833333;

// A gap is closed when its emptiest bin still holds ink of these counts and shares.
constexpr int kDenseGapInk = 2;
constexpr double kDenseGapShareWithLowRun = 0.01;
constexpr double kDenseGapShare = 0.02;
constexpr int kFaintGapInk = 1;
constexpr double kFaintGapShare = 0.005;
// The low run of a gap: its bins with less ink than this many times the emptiest one.
constexpr int kLowRunInkFactor = 2;
constexpr int kLeastLowRun = 4;
// Ink edges that move by at most this from one bin to the next run steadily.
constexpr int kSteadyEdgeStep = 1;

int Ink(const SegmentProfile& profile, int bin) { return profile.bins[bin].darkCount; }
double InkShare(const SegmentProfile& profile, int bin) { return profile.bins[bin].darkShare; }

Range Clipped(Range range, int binCount) {
  return {std::max(range.start, 0), std::min(range.end, binCount)};
}

double LargestShare(const SegmentProfile& profile, Range segment) {
  const Range bins = Clipped(segment, std::ssize(profile.bins));
  double largest = 0;
  for (int b = bins.start; b < bins.end; ++b) largest = std::max(largest, InkShare(profile, b));
  return largest;
}

bool IsWeakPeak(const SegmentProfile& profile, Range peak) {
  const Range bins = Clipped(peak, std::ssize(profile.bins));
  if (bins.IsEmpty()) return true;
  double sum = 0;
  for (int b = bins.start; b < bins.end; ++b) sum += InkShare(profile, b);
  return LargestShare(profile, bins) < kLeastPeakShare || sum / bins.Length() < kLeastMeanShare;
}

// Each pair is looked at once: a joined segment is not compared with its new neighbour.
void JoinOverlaps(std::vector<Range>& segments) {
  for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
    const Range next = segments[k + 1];
    if (next.start > segments[k].end) continue;
    segments[k] = {std::min(segments[k].start, next.start), std::max(segments[k].end, next.end)};
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
}

// Ink that falls again on the way up to the core, beyond the margin, is a bump of the line itself
// rather than the smoothing's slope: the core reaches back to the bump's first dense bin.
int TrimHead(const SegmentProfile& profile, int start, int coreStart, int margin) {
  for (int b = start + margin; b < coreStart - 1; ++b) {
    if (Ink(profile, b) <= Ink(profile, b + 1)) continue;
    const int threshold = RoundHalfAway(kCoreShareOfTop * Ink(profile, b));
    for (int c = start + margin; c < coreStart; ++c) {
      if (Ink(profile, c) >= threshold) {
        coreStart = c;
        break;
      }
    }
  }
  return coreStart;
}

int TrimTail(const SegmentProfile& profile, int end, int coreEnd, int margin) {
  for (int b = end - margin - 1; b > coreEnd; --b) {
    if (Ink(profile, b) <= Ink(profile, b - 1)) continue;
    const int threshold = RoundHalfAway(kCoreShareOfTop * Ink(profile, b));
    for (int c = end - margin - 1; c >= coreEnd; --c) {
      if (Ink(profile, c) >= threshold) {
        coreEnd = c + 1;
        break;
      }
    }
  }
  return coreEnd;
}

Range TrimToCore(const SegmentProfile& profile, Range segment, int margin) {
  const int binCount = std::ssize(profile.bins);
  const Range bins = Clipped(segment, binCount);
  int top = 0;
  for (int b = bins.start; b < bins.end; ++b) top = std::max(top, Ink(profile, b));
  const int threshold = RoundHalfAway(kCoreShareOfTop * top);
  int coreStart = bins.start;
  for (int b = bins.start; b < bins.end; ++b) {
    if (Ink(profile, b) >= threshold) {
      coreStart = b;
      break;
    }
  }
  int coreEnd = bins.end;
  for (int b = bins.end - 1; b >= coreStart; --b) {
    if (Ink(profile, b) >= threshold) {
      coreEnd = b + 1;
      break;
    }
  }
  coreStart = std::max(coreStart, 0);
  coreEnd = std::max(std::min(coreEnd, binCount), coreStart);
  if (coreStart - bins.start > margin) coreStart = TrimHead(profile, bins.start, coreStart, margin);
  if (bins.end - coreEnd > margin) coreEnd = TrimTail(profile, bins.end, coreEnd, margin);
  return {std::max(coreStart, bins.start), std::min(coreEnd, bins.end)};
}

bool IsShortNeighbourOf(const SegmentProfile& profile, Range shorter, Range longer) {
  return longer.Length() > RoundHalfAway(kShortNeighbourFactor * shorter.Length()) &&
         LargestShare(profile, shorter) < kSolidShare;
}

void JoinShortNeighbours(const SegmentProfile& profile, std::vector<Range>& segments, int margin) {
  for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
    const Range current = segments[k];
    const Range next = segments[k + 1];
    if (next.start > current.end + margin) continue;
    if (!IsShortNeighbourOf(profile, next, current) && !IsShortNeighbourOf(profile, current, next))
      continue;
    segments[k].end = next.end;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
}

// The first stretch of bins from the start of the gap whose ink stays below the limit.
int LowRunLength(const SegmentProfile& profile, Range gap, int limit) {
  int length = 0;
  for (int b = gap.start; b < gap.end; ++b) {
    if (Ink(profile, b) < limit) {
      ++length;
    } else if (length > 0) {
      break;
    }
  }
  return length;
}

// The longest stretch of steps, from each bin of the gap to the next, over which the first or the
// last ink position moves by at most a pixel.
int SteadyEdgeRun(const SegmentProfile& profile, Range gap) {
  const int end = std::min(gap.end, static_cast<int>(profile.bins.size()) - 1);
  int longest = 0;
  for (const std::vector<int>* edge : {&profile.firstInk, &profile.lastInk}) {
    int run = 0;
    for (int b = std::max(gap.start, 0); b < end; ++b) {
      run = std::abs((*edge)[b + 1] - (*edge)[b]) <= kSteadyEdgeStep ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

bool IsInkedGap(const SegmentProfile& profile, Range before, Range after) {
  const Range gap = Clipped({before.end, after.start}, std::ssize(profile.bins));
  if (gap.IsEmpty()) return false;
  int leastInk = Ink(profile, gap.start);
  double leastShare = InkShare(profile, gap.start);
  for (int b = gap.start; b < gap.end; ++b) {
    leastInk = std::min(leastInk, Ink(profile, b));
    leastShare = std::min(leastShare, InkShare(profile, b));
  }
  const int width = after.start - before.end;
  const int lowRun = LowRunLength(profile, gap, kLowRunInkFactor * leastInk);
  if (leastInk >= kDenseGapInk && leastShare >= kDenseGapShareWithLowRun &&
      lowRun + lowRun / 2 >= width)
    return true;
  if (leastInk >= kDenseGapInk && leastShare >= kDenseGapShare) return true;
  if (leastInk < kFaintGapInk || leastShare < kFaintGapShare) return false;
  if (lowRun >= kLeastLowRun && 2 * lowRun >= width) return true;
  if (width > before.Length() && width > after.Length()) return true;
  const int steady = SteadyEdgeRun(profile, gap);
  return steady + steady / 2 >= width;
}

// A closed gap makes one segment of two, which is then compared with its new neighbour.
void CloseInkedGaps(const SegmentProfile& profile, std::vector<Range>& segments) {
  for (std::size_t k = 0; k + 1 < segments.size();) {
    const Range next = segments[k + 1];
    if (segments[k].end >= next.start || !IsInkedGap(profile, segments[k], next)) {
      ++k;
      continue;
    }
    segments[k].end = next.end;
    segments.erase(segments.begin() + static_cast<std::ptrdiff_t>(k) + 1);
  }
}

}  // namespace

std::vector<Range> FindProfileSegments(const SegmentProfile& profile, std::vector<Range> peaks,
                                       int unit) {
  const int margin = std::max(1, RoundHalfAway(kNeighbourGapInches * unit));
  std::erase_if(peaks, [&](Range peak) { return IsWeakPeak(profile, peak); });
  JoinOverlaps(peaks);
  for (Range& segment : peaks) segment = TrimToCore(profile, segment, margin);
  JoinShortNeighbours(profile, peaks, margin);
  CloseInkedGaps(profile, peaks);
  return peaks;
}

}  // namespace vesparol::zoning
