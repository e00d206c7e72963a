// Some frames are cut wrongly, so whatever is said of a whole row or column here is a median.

#include "imagelib/finders/film/negatives/interval_groups.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <utility>

#include "imagelib/finders/film/core/lower_median.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

// How often each value occurs. Two rows of a thousand frames make a million pairs, but only a few
// different distances.
using Tally = std::map<int, std::int64_t>;

// Those that are not negative.
void TallyDistances(Tally& distances, const Tally& from, const Tally& to) {
  for (const auto& [first, firstCount] : from) {
    for (const auto& [second, secondCount] : to) {
      if (second >= first) distances[second - first] += firstCount * secondCount;
    }
  }
}

// What LowerMedian gives for the values written out.
int LowerMedianOfTally(const Tally& tally) {
  std::int64_t total = 0;
  for (const auto& [value, count] : tally) total += count;
  if (total < 2) return 0;
  auto entry = tally.begin();
  for (std::int64_t seen = entry->second; seen < total / 2; seen += entry->second) ++entry;
  return entry->first;
}

// From start to start and from end to end, over all pairs of intervals in successive groups.
int MedianPitch(const IntervalGroups& groups, std::span<const Range> intervals) {
  Tally distances;
  for (const auto bound : {&Range::start, &Range::end}) {
    std::vector<Tally> positions(groups.bounds.size());
    for (std::size_t i = 0; i < intervals.size(); ++i) {
      ++positions[groups.groupOf[i]][intervals[i].*bound];
    }
    for (std::size_t group = 1; group < positions.size(); ++group) {
      TallyDistances(distances, positions[group - 1], positions[group]);
    }
  }
  return LowerMedianOfTally(distances);
}

// The first start of the grid from which the intervals' bounds have the least total distance. Each
// bound asks for a start of its own, and the best is the median of these.
std::int64_t BestGridStart(const IntervalGroups& groups, std::span<const Range> intervals,
                           std::int64_t pitch, int length) {
  std::vector<std::int64_t> starts;
  for (std::size_t i = 0; i < intervals.size(); ++i) {
    starts.push_back(intervals[i].start - groups.groupOf[i] * pitch);
    starts.push_back(intervals[i].end - groups.groupOf[i] * pitch - length);
  }
  const auto median = starts.begin() + std::ssize(intervals) - 1;
  std::ranges::nth_element(starts, median);
  return *median;
}

}  // namespace

std::vector<std::vector<int>> IntervalGroups::Members() const {
  std::vector<std::vector<int>> members(bounds.size());
  for (int i = 0; i < std::ssize(groupOf); ++i) members[groupOf[i]].push_back(i);
  return members;
}

int CountIntervalGroups(std::span<const Range> intervals) {
  std::map<int, int> startByEnd;  // Of the intervals that opened a group, which never overlap.
  for (const Range& interval : intervals) {
    const auto next = startByEnd.upper_bound(interval.start);
    const bool isTaken = next != startByEnd.end() && next->second < interval.end;
    if (!isTaken) startByEnd[interval.end] = interval.start;
  }
  return static_cast<int>(startByEnd.size());
}

IntervalGroups GroupIntervals(std::span<const Range> intervals, int groupCount) {
  std::vector<int> order(intervals.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](int i) { return std::pair(intervals[i].start, i); });

  IntervalGroups groups{std::vector<int>(intervals.size()), std::vector<Range>(groupCount)};
  auto next = order.begin();
  for (int group = 0; group < groupCount && next != order.end(); ++group) {
    const Range seed = intervals[*next];
    Range& bounds = groups.bounds[group] = seed;
    for (; next != order.end() && intervals[*next].start < seed.end; ++next) {
      groups.groupOf[*next] = group;
      bounds.end = std::max(bounds.end, intervals[*next].end);
    }
  }
  return groups;
}

int MedianExtent(std::span<const Range> intervals) {
  std::vector<int> lengths(intervals.size());
  std::ranges::transform(intervals, lengths.begin(), &Range::Length);
  return LowerMedian(std::move(lengths));
}

void GroupMedianBounds(IntervalGroups& groups, std::span<const Range> intervals) {
  const std::vector<std::vector<int>> members = groups.Members();
  for (std::size_t group = 0; group < members.size(); ++group) {
    const auto median = [&](int Range::*bound) {
      std::vector<int> values;
      for (const int i : members[group]) values.push_back(intervals[i].*bound);
      return values.size() == 1 ? values.front() : LowerMedian(std::move(values));
    };
    if (!members[group].empty())
      groups.bounds[group] = {median(&Range::start), median(&Range::end)};
  }
}

void FitRegularGrid(IntervalGroups& groups, std::span<const Range> intervals, int length) {
  const std::int64_t pitch = MedianPitch(groups, intervals);
  if (pitch < 1) return;
  const int first = std::ranges::min(intervals, {}, &Range::start).start;
  const int last = std::ranges::max(intervals, {}, &Range::end).end;
  if (last - first <= pitch) return;

  std::int64_t start =
      std::clamp(BestGridStart(groups, intervals, pitch, length), first - pitch, first + pitch - 1);
  for (Range& bounds : groups.bounds) {
    bounds = {Truncate(static_cast<double>(start)), Truncate(static_cast<double>(start + length))};
    start += pitch;
  }
}

}  // namespace vesparol::imagelib
