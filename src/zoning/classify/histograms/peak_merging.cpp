// Neighbouring peaks of a histogram that touch or overlap are thinned out, so that one broad hill
// does not count as several peaks. A run of valid peaks, each touching the next, that spans far
// is one hill and keeps only its best peak; a short run may be real neighbours and loses only
// its faint members; in between, the best and the strong peaks stay. Peaks that truly overlap
// keep only the best of their run. The best is the one with the largest window share.

#include <span>

#include "zoning/classify/histograms/histogram_peak_records.h"

namespace vesparol::zoning {
namespace {

// Merging: peaks joined over more than the long span keep only the best; within the short span
// they keep all but the faint ones.
constexpr int kLongMergeSpan = 32;
constexpr int kShortMergeSpan = 16;
constexpr int kWideBinCount = 511;
constexpr int kWideLongMergeSpan = 48;
constexpr int kWideShortMergeSpan = 24;
constexpr double kFaintPeakShare = 0.05;
constexpr double kFaintShareOfBest = 0.5;

double WindowShare(std::span<const HistogramPeakRecord> peaks, int k) {
  return peaks[k].m_windowShare;
}

bool JoinsNext(std::span<const HistogramPeakRecord> peaks, int k, bool strictOverlap) {
  if (k + 1 >= std::ssize(peaks) || !peaks[k].m_valid || !peaks[k + 1].m_valid) return false;
  return strictOverlap ? peaks[k].m_last > peaks[k + 1].m_first
                       : peaks[k].m_last >= peaks[k + 1].m_first;
}

// Members first to last, inclusive, and the one with the largest window share.
struct PeakRun {
  int first = 0;
  int last = 0;
  int best = 0;
};

PeakRun FollowRun(std::span<const HistogramPeakRecord> peaks, int first, bool strictOverlap) {
  PeakRun run{first, first + 1, first};
  const bool nextIsBest = strictOverlap ? WindowShare(peaks, first + 1) >= WindowShare(peaks, first)
                                        : WindowShare(peaks, first + 1) > WindowShare(peaks, first);
  if (nextIsBest) run.best = first + 1;
  while (JoinsNext(peaks, run.last, strictOverlap)) {
    ++run.last;
    if (WindowShare(peaks, run.last) > WindowShare(peaks, run.best)) run.best = run.last;
  }
  return run;
}

// Peaks that only touch: far apart they are one hill, close together they may be neighbours.
void ThinTouchingRun(std::span<HistogramPeakRecord> peaks, const PeakRun& run, int longSpan,
                     int shortSpan) {
  const int span = peaks[run.last].m_last - peaks[run.first].m_first;
  const double bestShare = WindowShare(peaks, run.best);
  for (int k = run.first; k <= run.last; ++k) {
    const double share = WindowShare(peaks, k);
    if (span > longSpan) {
      if (k != run.best) peaks[k].m_valid = false;
    } else if (span <= shortSpan) {
      if (share < kFaintPeakShare && share < kFaintShareOfBest * bestShare) {
        peaks[k].m_valid = false;
      }
    } else if (k != run.best && !peaks[k].m_strong) {
      peaks[k].m_valid = false;
    }
  }
}

void ThinOverlappingRun(std::span<HistogramPeakRecord> peaks, const PeakRun& run) {
  for (int k = run.first; k <= run.last; ++k) {
    if (k != run.best) peaks[k].m_valid = false;
  }
}

void MergeRuns(std::span<HistogramPeakRecord> peaks, bool strictOverlap, int longSpan,
               int shortSpan) {
  for (int k = 0; k < std::ssize(peaks);) {
    if (!JoinsNext(peaks, k, strictOverlap)) {
      ++k;
      continue;
    }
    const PeakRun run = FollowRun(peaks, k, strictOverlap);
    if (strictOverlap) {
      ThinOverlappingRun(peaks, run);
    } else {
      ThinTouchingRun(peaks, run, longSpan, shortSpan);
    }
    k = run.last + 1;
  }
}

}  // namespace

void MergeHistogramPeaks(std::span<HistogramPeakRecord> peaks, int binCount) {
  const bool wide = binCount == kWideBinCount;
  const int longSpan = wide ? kWideLongMergeSpan : kLongMergeSpan;
  const int shortSpan = wide ? kWideShortMergeSpan : kShortMergeSpan;
  MergeRuns(peaks, false, longSpan, shortSpan);
  MergeRuns(peaks, true, longSpan, shortSpan);
}

}  // namespace vesparol::zoning
