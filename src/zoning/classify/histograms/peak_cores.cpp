// Peaks are found on a 5-bin smoothed copy of the histogram. Bins that hold a fair share of the
// smoothed mass are marked at two heights; a weak mark that is only a dip between two rises is
// dropped, so that one peak is not cut in two. Each marked stretch, widened a little over its
// unmarked flanks, is searched for one narrow core: a run of bins above half the stretch's top,
// grown down both slopes as long as they fall steeply, that holds most of the stretch's mass.

#include "zoning/classify/histograms/peak_cores.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr int kSmoothingReach = 2;  // Bins on either side of the 5-bin mean.
constexpr double kHighMarkShare = 0.01;
constexpr double kLowMarkShare = 0.004;
constexpr double kCoreCutOfTop = 0.5;
constexpr double kSlopeFloorOfTop = 0.04;
constexpr double kLeastSlopeFloor = 1.0;
constexpr double kSeedTolerance = 1e-6;
constexpr int kFewSegments = 3;
constexpr int kExtraWidthSegments = 10;  // Fewer segments than this allow a wider core.

struct Marks {
  std::vector<std::uint8_t> high;
  std::vector<std::uint8_t> low;  // Set on every high bin too.
};

struct Segment {
  int start = 0;  // Bins [start, end).
  int end = 0;
  bool strong = false;
};

double SumOfSmoothed(const std::vector<double>& values, int first, int end) {
  double sum = 0;
  for (int bin = first; bin < end; ++bin) sum += values[bin];
  return sum;
}

bool IsStrictDip(const std::vector<double>& smoothed, int bin) {
  return smoothed[bin] < smoothed[bin - 1] && smoothed[bin] < smoothed[bin + 1];
}

Marks MarkBins(const std::vector<double>& smoothed, const PeakForm& form) {
  const int bins = static_cast<int>(smoothed.size());
  const double mass = SumOfSmoothed(smoothed, 0, bins);
  const int highMark = RoundHalfAway(form.markScale * kHighMarkShare * mass);
  const int lowMark = RoundHalfAway(form.markScale * kLowMarkShare * mass);
  Marks marks{std::vector<std::uint8_t>(bins), std::vector<std::uint8_t>(bins)};
  for (int bin = 0; bin < bins; ++bin) {
    marks.high[bin] = smoothed[bin] >= highMark;
    marks.low[bin] = smoothed[bin] >= lowMark;
  }
  for (int bin = 1; bin < bins - 1; ++bin) {
    const bool mayLose = marks.low[bin] && (form.dipsLoseHighMarks || !marks.high[bin]);
    if (mayLose && IsStrictDip(smoothed, bin)) marks.high[bin] = marks.low[bin] = false;
  }
  return marks;
}

// A segment that starts on a high bin keeps to high bins; one that starts on a low bin takes
// every marked bin. Each then reaches a few bins into what its own mark leaves unmarked.
std::vector<Segment> FindSegments(const Marks& marks, const PeakForm& form) {
  const int bins = static_cast<int>(marks.low.size());
  std::vector<Segment> segments;
  for (int bin = 0; bin < bins;) {
    if (!marks.low[bin]) {
      ++bin;
      continue;
    }
    const std::vector<std::uint8_t>& kept = marks.high[bin] ? marks.high : marks.low;
    Segment segment{bin, bin, marks.high[bin] != 0};
    while (segment.end < bins && kept[segment.end]) ++segment.end;
    bin = segment.end;
    for (int step = 0; step < form.wideningBins && segment.start > 0 && !kept[segment.start - 1];
         ++step) {
      --segment.start;
    }
    for (int step = 0; step < form.wideningBins && segment.end < bins && !kept[segment.end];
         ++step) {
      ++segment.end;
    }
    segments.push_back(segment);
  }
  return segments;
}

// The levels that shape the search for a segment's core.
struct CoreSearch {
  Segment segment;
  double mass = 0;
  double seedLevel = 0;
  double cut = 0;
  double slopeFloor = 0;
  double leastDrop = 0;
  int maxWidth = 0;
  int maxGrownWidth = 0;
  double neededMass = 0;
};

CoreSearch PrepareCoreSearch(const std::vector<double>& smoothed, Segment segment, int segmentCount,
                             const PeakForm& form) {
  CoreSearch search{.segment = segment};
  search.mass = SumOfSmoothed(smoothed, segment.start, segment.end);
  const double top =
      *std::max_element(smoothed.begin() + segment.start, smoothed.begin() + segment.end);
  const double seedShare = segment.strong ? form.strongSeedShare : form.weakSeedShare;
  const double slopeShare = segment.strong ? form.strongSlopeShare : form.weakSlopeShare;
  search.seedLevel = seedShare * search.mass;
  search.cut = kCoreCutOfTop * top;
  search.slopeFloor = std::max(kSlopeFloorOfTop * top, kLeastSlopeFloor);
  if (form.lowerCutToSeed) {
    if (search.seedLevel <= search.cut) search.cut = search.seedLevel - kSeedTolerance;
    if (search.seedLevel < search.slopeFloor) search.slopeFloor = search.seedLevel - kSeedTolerance;
  }
  search.leastDrop = slopeShare * top;
  search.maxWidth = segmentCount < kFewSegments ? form.maxCoreWidthFewSegments : form.maxCoreWidth;
  search.maxGrownWidth = search.maxWidth + std::max(0, kExtraWidthSegments - segmentCount);
  search.neededMass = form.coreMassShare * search.mass;
  return search;
}

// The bins around the seed that stand at or above the cut; the seed itself need not.
Range RunAroundSeed(const std::vector<double>& smoothed, const CoreSearch& search, int seed) {
  Range run{seed, seed + 1};
  while (run.start - 1 >= search.segment.start && smoothed[run.start - 1] >= search.cut) {
    --run.start;
  }
  while (run.end < search.segment.end && smoothed[run.end] >= search.cut) ++run.end;
  return run;
}

// Down both slopes while they fall steeply and stay above the floor.
Range GrowDownSlopes(const std::vector<double>& smoothed, const CoreSearch& search, Range core) {
  while (core.end < search.segment.end && smoothed[core.end] >= search.slopeFloor &&
         smoothed[core.end - 1] - smoothed[core.end] >= search.leastDrop) {
    ++core.end;
  }
  while (core.start - 1 >= search.segment.start && smoothed[core.start - 1] >= search.slopeFloor &&
         smoothed[core.start] - smoothed[core.start - 1] >= search.leastDrop) {
    --core.start;
  }
  return core;
}

std::optional<Range> CoreFromRun(const std::vector<double>& smoothed, const CoreSearch& search,
                                 Range run) {
  if (run.Length() > search.maxWidth) return std::nullopt;
  const Range core = GrowDownSlopes(smoothed, search, run);
  if (core.Length() > search.maxGrownWidth) return std::nullopt;
  if (SumOfSmoothed(smoothed, core.start, core.end) < search.neededMass) return std::nullopt;
  return core;
}

// The first seed whose run makes a narrow, heavy core; empty at the segment's start otherwise.
Range FindCore(const std::vector<double>& smoothed, const CoreSearch& search) {
  for (int seed = search.segment.start; seed < search.segment.end; ++seed) {
    if (smoothed[seed] < search.seedLevel) continue;
    const Range run = RunAroundSeed(smoothed, search, seed);
    if (const std::optional<Range> core = CoreFromRun(smoothed, search, run)) return *core;
    // Every other seed of a run above the cut has the same run.
    if (smoothed[seed] >= search.cut) seed = run.end - 1;
  }
  return {search.segment.start, search.segment.start};
}

}  // namespace

// The window slides one bin at a time: its sum gains the bin that enters it and loses the one
// that leaves it.
std::vector<double> SmoothFiveBins(std::span<const int> histogram) {
  const int bins = BinCount(histogram);
  std::vector<double> smoothed(bins);
  std::int64_t sum = SumOfBins(histogram, 0, kSmoothingReach);
  for (int bin = 0; bin < bins; ++bin) {
    if (bin + kSmoothingReach < bins) sum += histogram[bin + kSmoothingReach];
    if (bin - kSmoothingReach - 1 >= 0) sum -= histogram[bin - kSmoothingReach - 1];
    const int first = std::max(bin - kSmoothingReach, 0);
    const int end = std::min(bin + kSmoothingReach + 1, bins);
    smoothed[bin] = static_cast<double>(sum) / (end - first);
  }
  return smoothed;
}

std::vector<PeakCore> FindPeakCores(std::span<const int> histogram, const PeakForm& form) {
  const std::vector<double> smoothed = SmoothFiveBins(histogram);
  const std::vector<Segment> segments = FindSegments(MarkBins(smoothed, form), form);
  const int segmentCount = static_cast<int>(segments.size());
  std::vector<PeakCore> cores;
  cores.reserve(segments.size());
  for (const Segment& segment : segments) {
    const CoreSearch search = PrepareCoreSearch(smoothed, segment, segmentCount, form);
    cores.push_back({FindCore(smoothed, search), segment.strong});
  }
  return cores;
}

}  // namespace vesparol::zoning
