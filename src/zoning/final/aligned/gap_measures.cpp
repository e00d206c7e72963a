// Pieces of one text line are separated by word spaces; the line's neighbours, by column gutters
// and margins. Along the band of a line, each piece's nearest neighbours on either side give one
// gap each. Their histogram peaks at the word space; the valley after that peak ends where the
// next kind of gap begins, and the middle of the valley separates the two.
//
// The distance between two regions is 0 for shapes that share a pixel and otherwise grows with
// the space between their boxes. Shared pixels are looked for once, over the pairs whose boxes
// overlap, found by a sweep along x; a later change of a region's shape does not move the gaps.

#include "zoning/final/aligned/gap_measures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"

namespace vesparol::zoning {
namespace {

// Without a usable histogram the gap is a multiple of the line's thickness.
constexpr double kDefaultGapPerThickness = 1.23;
// Small gaps outnumber the others, and the line is thick against its largest gap, by this much
// when any gap along the line joins.
constexpr double kSmallGapDominance = 2.46;

// Boxes that touch or overlap along an axis are still 1 apart on it.
int AxisGap(Range a, Range b) {
  if (a.end < b.start) return b.start - a.end;
  if (b.end < a.start) return a.start - b.end;
  return 1;
}

std::vector<int> TakingPartByLeftSide(const std::vector<Box>& boxes,
                                      const std::vector<bool>& takingPart) {
  std::vector<int> order;
  for (int i = 0; i < std::ssize(boxes); ++i) {
    if (takingPart[i]) order.push_back(i);
  }
  std::ranges::stable_sort(order, [&](int a, int b) { return boxes[a].x0 < boxes[b].x0; });
  return order;
}

}  // namespace

RegionGaps::RegionGaps(const ZoningState& state, const std::vector<bool>& takingPart)
    : m_far(state.Width() + state.Height()) {
  const int count = static_cast<int>(std::min(state.m_regions.size(), takingPart.size()));
  m_takingPart.assign(takingPart.begin(), takingPart.begin() + count);
  m_boxes.reserve(count);
  for (int i = 0; i < count; ++i) m_boxes.push_back(state.m_regions[i].m_box);
  m_sharing.resize(count);
  // Sorted by their left sides, a region's box can only overlap the boxes that follow it up to
  // the first that starts at or beyond its right side.
  const std::vector<int> order = TakingPartByLeftSide(m_boxes, m_takingPart);
  for (int a = 0; a < std::ssize(order); ++a) {
    const int i = order[a];
    for (int b = a + 1; b < std::ssize(order) && m_boxes[order[b]].x0 < m_boxes[i].x1; ++b) {
      const int j = order[b];
      if (!BoxesOverlap(m_boxes[j], m_boxes[i])) continue;
      if (MeasureRunShapeOverlap(state.m_regions[j], state.m_regions[i]) < 1) continue;
      m_sharing[i].push_back(j);
      m_sharing[j].push_back(i);
    }
  }
  for (std::vector<int>& partners : m_sharing) std::ranges::sort(partners);
}

bool RegionGaps::SharePixel(int i, int j) const {
  return BoxesOverlap(m_boxes[i], m_boxes[j]) && std::ranges::binary_search(m_sharing[i], j);
}

int RegionGaps::Gap(int i, int j) const {
  const int count = static_cast<int>(m_boxes.size());
  if (i == j || i < 0 || j < 0 || i >= count || j >= count) return m_far;
  if (!m_takingPart[i] || !m_takingPart[j]) return m_far;
  if (SharePixel(i, j)) return 0;
  return AxisGap(m_boxes[i].Columns(), m_boxes[j].Columns()) +
         AxisGap(m_boxes[i].Rows(), m_boxes[j].Rows());
}

void DropOutlyingIntervals(std::vector<JoinFlag>& flags, const AlignedMeasures& measures,
                           Axis axis) {
  const int count = static_cast<int>(std::min(flags.size(), measures.size()));
  bool anyJoinable = false;
  double lo = 0;
  double hi = 0;
  for (int i = 0; i < count; ++i) {
    if (flags[i] != kMayJoin) continue;
    const BandMeasures& band = measures[i].Band(axis);
    lo = anyJoinable ? std::min(lo, band.start) : band.start;
    hi = anyJoinable ? std::max(hi, band.End()) : band.End();
    anyJoinable = true;
  }
  if (!anyJoinable) return;
  for (int i = 0; i < count; ++i) {
    const BandMeasures& band = measures[i].Band(axis);
    if (flags[i] == kCountsOnly && (band.End() < lo || band.start > hi)) flags[i] = kLeftOut;
  }
}

namespace {

struct FlaggedIntervals {
  std::vector<Range> intervals;  // In whole bins, in index order.
  int countingOnly = 0;          // How many of them may not join.
};

FlaggedIntervals CollectIntervals(const std::vector<JoinFlag>& flags,
                                  const AlignedMeasures& measures, Axis axis) {
  FlaggedIntervals flagged;
  const int count = static_cast<int>(std::min(flags.size(), measures.size()));
  for (int i = 0; i < count; ++i) {
    if (flags[i] == kLeftOut) continue;
    const BandMeasures& band = measures[i].Band(axis);
    const int start = RoundHalfAway(band.start);
    flagged.intervals.push_back({start, start + band.extent});
    if (flags[i] == kCountsOnly) ++flagged.countingOnly;
  }
  return flagged;
}

int SpanOf(const std::vector<Range>& intervals) {
  int first = intervals.front().start;
  int last = intervals.front().end;
  for (const Range& interval : intervals) {
    first = std::min(first, interval.start);
    last = std::max(last, interval.end);
  }
  return last - first;
}

void CountGap(std::vector<int>& bins, int gap) {
  gap = std::max(gap, 0);
  if (gap < std::ssize(bins)) ++bins[gap];
}

// The neighbour after an interval is the one that starts nearest after its start.
void CountGapsAfter(const std::vector<Range>& intervals, std::vector<int>& bins) {
  std::vector<int> starts;
  for (const Range& interval : intervals) starts.push_back(interval.start);
  std::ranges::sort(starts);
  for (const Range& interval : intervals) {
    const auto next = std::ranges::upper_bound(starts, interval.start);
    if (next != starts.end()) CountGap(bins, *next - interval.end);
  }
}

// The neighbour before an interval starts no later and ends earlier; the nearest is the one that
// ends last. Taken in order of their starts, the ends of all intervals that start no later are at
// hand when an interval is reached.
void CountGapsBefore(const std::vector<Range>& intervals, std::vector<int>& bins) {
  std::vector<Range> byStart = intervals;
  std::ranges::sort(byStart, {}, &Range::start);
  std::multiset<int> ends;
  for (auto group = byStart.begin(); group != byStart.end();) {
    const auto groupEnd = std::ranges::find_if(
        group, byStart.end(), [&](const Range& other) { return other.start != group->start; });
    for (auto it = group; it != groupEnd; ++it) ends.insert(it->end);
    for (auto it = group; it != groupEnd; ++it) {
      const auto later = ends.lower_bound(it->end);
      if (later != ends.begin()) CountGap(bins, it->start - *std::prev(later));
    }
    group = groupEnd;
  }
}

// The first bin holding the largest count; 0 for an empty histogram.
int MainPeak(const std::vector<int>& bins) {
  return static_cast<int>(std::ranges::max_element(bins) - bins.begin());
}

// The next strict local peak after the main one, or the last bin.
int ValleyEnd(const std::vector<int>& bins, int peak) {
  const int last = static_cast<int>(bins.size()) - 1;
  for (int k = peak + 1; k < last; ++k) {
    if (bins[k] > bins[k - 1] && bins[k] > bins[k + 1]) return k;
  }
  return last;
}

// The first bin past the middle of the lowest stretch between the main peak and the valley's
// end.
int ValleyGap(const std::vector<int>& bins, int peak, int end) {
  const int span = static_cast<int>(bins.size());
  int lowest = bins[peak];
  int gap = peak + 1;
  for (int k = peak + 1; k < end; ++k) {
    if (bins[k] < lowest) {
      lowest = bins[k];
      gap = k;
    }
  }
  if (gap >= span) return span - 1;
  const auto first =
      std::find(bins.begin() + peak + 1, bins.begin() + std::max(end, peak + 1), lowest) -
      bins.begin();
  if (first >= end) return gap;
  int after = static_cast<int>(first) + 1;
  while (after < end && bins[after] == lowest) ++after;
  return (static_cast<int>(first) + after + 1) / 2;
}

// Nearly every gap lies below the estimate and the line is thick against its widest gap, so the
// large gaps are spaces within the line too.
bool AnyGapJoins(const std::vector<int>& bins, int gap, double size) {
  std::int64_t below = 0;
  std::int64_t above = 0;
  int last = 0;
  for (int k = 0; k < std::ssize(bins); ++k) {
    (k < gap ? below : above) += bins[k];
    if (bins[k] > 0) last = k;
  }
  const double smallShare =
      above < 1 ? 2.0 * static_cast<double>(below) + 1 : static_cast<double>(below) / above;
  const double thickness = last < 1 ? 2 * size + 1 : size / last;
  return smallShare >= kSmallGapDominance && thickness >= kSmallGapDominance;
}

}  // namespace

std::vector<int> NearestGapHistogram(const std::vector<Range>& intervals, int span) {
  std::vector<int> bins(std::max(span, 0), 0);
  CountGapsAfter(intervals, bins);
  CountGapsBefore(intervals, bins);
  return bins;
}

int EstimateTypicalGap(const std::vector<JoinFlag>& flags, const AlignedMeasures& measures,
                       Axis axis, double size) {
  const int fallback = std::max(RoundHalfAway(size * kDefaultGapPerThickness), 1);
  const FlaggedIntervals flagged = CollectIntervals(flags, measures, axis);
  if (flagged.intervals.size() < 2) return fallback;
  const int span = SpanOf(flagged.intervals);
  if (span <= 1) return fallback;
  const std::vector<int> bins = NearestGapHistogram(flagged.intervals, span);
  const int peak = MainPeak(bins);
  int gap = ValleyGap(bins, peak, ValleyEnd(bins, peak));
  if (flagged.countingOnly == 0 && AnyGapJoins(bins, gap, size)) gap = span - 2;
  return std::min(gap, span - 2);
}

}  // namespace vesparol::zoning
