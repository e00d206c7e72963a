// Peaks of a histogram, found on a 5-bin smoothed copy. Bins that hold a fair share of the smoothed
// mass are marked at two heights; a weak mark that is only a dip between two rises is dropped, so
// that one peak is not cut in two. Each marked stretch, widened a little over its unmarked flanks,
// is searched for one narrow core: a run of bins above half the stretch's top, grown down both
// slopes as long as they fall steeply, that holds most of the stretch's mass. The raw counts of
// each core's densest window then say how much of the image the peak holds. Neighbouring peaks
// that touch or overlap are thinned out (peak_merging.cpp), so that one broad hill does not count
// as several peaks.
//
// The colour-difference form works on 511 bins whose mass gathers tightly around the middle: it
// marks at half the heights, drops every dip, widens further, allows wider cores and windows and
// keeps its cut and floor where they are.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/classify/histogram_peak_records.h"
#include "zoning/classify/histogram_peaks.h"

namespace vesparol::zoning {
namespace {

constexpr int kLeastPixelCount = 100;
constexpr int kSmoothingReach = 2;  // Bins on either side of the 5-bin mean.
constexpr double kHighMarkShare = 0.01;
constexpr double kLowMarkShare = 0.004;
constexpr double kCoreCutOfTop = 0.5;
constexpr double kSlopeFloorOfTop = 0.04;
constexpr double kLeastSlopeFloor = 1.0;
constexpr double kSeedTolerance = 1e-6;
constexpr int kFewSegments = 3;
constexpr int kExtraWidthSegments = 10;  // Fewer segments than this allow a wider core.
constexpr double kLeastValidWindowShare = 0.025;
constexpr double kOccupiedBinShare = 0.004;
constexpr int kMainPeakCount = 2;
constexpr int kLeastPeaksToPickMain = 3;  // With fewer, every valid peak is a main one.

// What the two forms of the analysis do differently.
struct PeakForm {
  double markScale;
  bool dipsLoseHighMarks;
  int wideningBins;
  int maxCoreWidth;
  int maxCoreWidthFewSegments;
  double weakSeedShare;
  double weakSlopeShare;
  double strongSeedShare;
  double strongSlopeShare;
  bool lowerCutToSeed;  // Cut and floor never lie above the seed level.
  double coreMassShare;
  int windowBins;
  int lowTailMargin;   // The low tail lies below the lowest window start less this.
  int highTailMargin;  // The high tail starts this far above the highest window end.
};

constexpr PeakForm kGrayForm{
    .markScale = 1.0,
    .dipsLoseHighMarks = false,
    .wideningBins = 4,
    .maxCoreWidth = 24,
    .maxCoreWidthFewSegments = 32,
    .weakSeedShare = 0.04,
    .weakSlopeShare = 0.01,
    .strongSeedShare = 0.08,
    .strongSlopeShare = 0.02,
    .lowerCutToSeed = true,
    .coreMassShare = 0.7,
    .windowBins = 32,
    .lowTailMargin = 4,
    .highTailMargin = 5,
};

constexpr PeakForm kDifferenceForm{
    .markScale = 0.5,
    .dipsLoseHighMarks = true,
    .wideningBins = 8,
    .maxCoreWidth = 32,
    .maxCoreWidthFewSegments = 40,
    .weakSeedShare = 0.03,
    .weakSlopeShare = 0.01,
    .strongSeedShare = 0.06,
    .strongSlopeShare = 0.02,
    .lowerCutToSeed = false,
    .coreMassShare = 0.75,
    .windowBins = 64,
    .lowTailMargin = 8,
    .highTailMargin = 9,
};

struct Marks {
  std::vector<bool> high;
  std::vector<bool> low;  // Set on every high bin too.
};

struct Segment {
  int start = 0;  // Bins [start, end).
  int end = 0;
  bool strong = false;
};

int BinCount(std::span<const int> histogram) { return static_cast<int>(histogram.size()); }

std::int64_t SumOfBins(std::span<const int> histogram, int first, int end) {
  std::int64_t sum = 0;
  for (int bin = std::max(first, 0); bin < std::min(end, BinCount(histogram)); ++bin) {
    sum += histogram[bin];
  }
  return sum;
}

double SumOfBins(const std::vector<double>& values, int first, int end) {
  double sum = 0;
  for (int bin = first; bin < end; ++bin) sum += values[bin];
  return sum;
}

// The mean over five bins, over fewer where the histogram ends.
std::vector<double> SmoothFiveBins(std::span<const int> histogram) {
  const int bins = BinCount(histogram);
  std::vector<double> smoothed(bins);
  for (int bin = 0; bin < bins; ++bin) {
    const int first = std::max(bin - kSmoothingReach, 0);
    const int end = std::min(bin + kSmoothingReach + 1, bins);
    smoothed[bin] = static_cast<double>(SumOfBins(histogram, first, end)) / (end - first);
  }
  return smoothed;
}

bool IsStrictDip(const std::vector<double>& smoothed, int bin) {
  return smoothed[bin] < smoothed[bin - 1] && smoothed[bin] < smoothed[bin + 1];
}

Marks MarkBins(const std::vector<double>& smoothed, const PeakForm& form) {
  const int bins = static_cast<int>(smoothed.size());
  const double mass = SumOfBins(smoothed, 0, bins);
  const int highMark = RoundHalfAway(form.markScale * kHighMarkShare * mass);
  const int lowMark = RoundHalfAway(form.markScale * kLowMarkShare * mass);
  Marks marks{std::vector<bool>(bins), std::vector<bool>(bins)};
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
    const std::vector<bool>& kept = marks.high[bin] ? marks.high : marks.low;
    Segment segment{bin, bin, marks.high[bin]};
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
  search.mass = SumOfBins(smoothed, segment.start, segment.end);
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
  if (SumOfBins(smoothed, core.start, core.end) < search.neededMass) return std::nullopt;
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

// The first of the heaviest windows of the given width inside the peak.
Range DensestWindow(std::span<const int> histogram, Range peak, int width) {
  if (peak.Length() <= width) return peak;
  std::int64_t sum = SumOfBins(histogram, peak.start, peak.start + width);
  std::int64_t best = sum;
  Range window{peak.start, peak.start + width};
  for (int entering = peak.start + width; entering < peak.end; ++entering) {
    sum += histogram[entering] - histogram[entering - width];
    if (sum > best) {
      best = sum;
      window = {entering + 1 - width, entering + 1};
    }
  }
  return window;
}

HistogramPeakRecord MakeRecord(std::span<const int> histogram, int pixelCount, Range peak,
                               bool strong, const PeakForm& form) {
  HistogramPeakRecord record;
  record.m_first = peak.start;
  record.m_last = peak.end - 1;
  record.m_width = peak.Length();
  record.m_count = SumOfBins(histogram, peak.start, peak.end);
  record.m_share = Share(record.m_count, pixelCount);
  const Range window = DensestWindow(histogram, peak, form.windowBins);
  record.m_windowStart = window.start;
  record.m_windowEnd = window.end - 1;
  record.m_windowShare = window == peak
                             ? record.m_share
                             : Share(SumOfBins(histogram, window.start, window.end), pixelCount);
  record.m_valid = record.m_windowShare >= kLeastValidWindowShare;
  record.m_strong = strong;
  return record;
}

std::vector<HistogramPeakRecord> BuildRecords(std::span<const int> histogram, int pixelCount,
                                              const PeakForm& form) {
  const std::vector<double> smoothed = SmoothFiveBins(histogram);
  const std::vector<Segment> segments = FindSegments(MarkBins(smoothed, form), form);
  const int segmentCount = static_cast<int>(segments.size());
  std::vector<HistogramPeakRecord> records;
  records.reserve(segments.size());
  for (const Segment& segment : segments) {
    const CoreSearch search = PrepareCoreSearch(smoothed, segment, segmentCount, form);
    records.push_back(
        MakeRecord(histogram, pixelCount, FindCore(smoothed, search), segment.strong, form));
  }
  return records;
}

// Bins that the valid windows cover, each once.
int CoveredWindowBins(std::span<const HistogramPeakRecord> peaks, int bins) {
  std::vector<bool> covered(bins);
  for (const HistogramPeakRecord& peak : peaks) {
    if (!peak.m_valid) continue;
    for (int bin = std::max(peak.m_windowStart, 0); bin <= std::min(peak.m_windowEnd, bins - 1);
         ++bin) {
      covered[bin] = true;
    }
  }
  return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

int OccupiedBins(std::span<const int> histogram, int pixelCount, const PeakForm& form) {
  const int least = RoundHalfAway(form.markScale * kOccupiedBinShare * pixelCount);
  return static_cast<int>(
      std::ranges::count_if(histogram, [&](int count) { return count >= least; }));
}

// The valid peaks with the most pixels, the first of equals.
double MainPeaksShare(std::span<const HistogramPeakRecord> peaks, double peakShare,
                      int validCount) {
  if (validCount < kLeastPeaksToPickMain) return peakShare;
  double share = 0;
  std::vector<bool> taken(peaks.size());
  for (int pick = 0; pick < kMainPeakCount; ++pick) {
    int best = kNone;
    for (int k = 0; k < std::ssize(peaks); ++k) {
      if (!peaks[k].m_valid || taken[k]) continue;
      if (best == kNone || peaks[k].m_count > peaks[best].m_count) best = k;
    }
    taken[best] = true;
    share += peaks[best].m_windowShare;
  }
  return share;
}

// Without a valid peak the span of windows stays inverted, from the last bin down to the first,
// and the tails and the share between the windows come out of that as they are.
HistogramPeakSummary Summarise(std::span<const int> histogram, int pixelCount,
                               std::span<const HistogramPeakRecord> peaks, const PeakForm& form) {
  const int bins = BinCount(histogram);
  HistogramPeakSummary summary;
  int lowestStart = bins - 1;
  int highestEnd = 0;
  for (const HistogramPeakRecord& peak : peaks) {
    if (!peak.m_valid) continue;
    summary.peakShare += peak.m_windowShare;
    ++summary.validPeakCount;
    lowestStart = std::min(lowestStart, peak.m_windowStart);
    highestEnd = std::max(highestEnd, peak.m_windowEnd);
  }
  summary.peakBinShare = static_cast<double>(CoveredWindowBins(peaks, bins)) / bins;
  const std::int64_t outside =
      SumOfBins(histogram, 0, lowestStart) + SumOfBins(histogram, highestEnd + 1, bins);
  summary.betweenShare = 1 - summary.peakShare - Share(outside, pixelCount);
  const double lowTail =
      Share(SumOfBins(histogram, 0, lowestStart - form.lowTailMargin), pixelCount);
  const double highTail =
      Share(SumOfBins(histogram, highestEnd + form.highTailMargin, bins), pixelCount);
  summary.largerTailShare = std::max(lowTail, highTail);
  summary.tailShare = lowTail + highTail;
  summary.occupiedBinShare = static_cast<double>(OccupiedBins(histogram, pixelCount, form)) / bins;
  summary.mainPeaksShare = MainPeaksShare(peaks, summary.peakShare, summary.validPeakCount);
  return summary;
}

std::optional<HistogramPeakRecords> Analyse(std::span<const int> histogram, int pixelCount,
                                            const PeakForm& form) {
  if (pixelCount < kLeastPixelCount || histogram.empty()) return std::nullopt;
  HistogramPeakRecords result;
  result.peaks = BuildRecords(histogram, pixelCount, form);
  MergeHistogramPeaks(result.peaks, BinCount(histogram));
  result.summary = Summarise(histogram, pixelCount, result.peaks, form);
  return result;
}

}  // namespace

std::optional<HistogramPeakRecords> FindHistogramPeakRecords(std::span<const int> histogram,
                                                             int pixelCount) {
  return Analyse(histogram, pixelCount, kGrayForm);
}

std::optional<HistogramPeakSummary> AnalyseHistogramPeaks(std::span<const int> histogram,
                                                          int pixelCount) {
  std::optional<HistogramPeakRecords> records = Analyse(histogram, pixelCount, kGrayForm);
  if (!records) return std::nullopt;
  return records->summary;
}

std::optional<HistogramPeakSummary> AnalyseGrayHistogramPeaks(std::span<const int> histogram,
                                                              int pixelCount) {
  std::optional<HistogramPeakRecords> records = Analyse(histogram, pixelCount, kDifferenceForm);
  if (!records) return std::nullopt;
  HistogramPeakSummary summary = records->summary;
  summary.mainPeaksShare = 0;
  summary.validPeakCount = 0;
  summary.peakCount = static_cast<int>(records->peaks.size());
  return summary;
}

}  // namespace vesparol::zoning
