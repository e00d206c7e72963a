// A text line is a hump of the ink share across the lines. The share is smoothed over a fiftieth
// of an inch, so that the gaps between letters' strokes do not split a line; rule lines and
// lines that cross too little of the candidate count as empty. A peak grows from a summit over
// its neighbours while they keep above 0.35 of its height, and counts when it is thicker
// than the smoothing. Text set in a table repeats one line height: most peaks then have widths
// within a quarter of one another, at an even pitch.

#include "zoning/classify/tables/text_peaks.h"

#include <algorithm>
#include <cmath>

#include "regiontoolkit/rounding.h"
#include "zoning/core/histograms.h"

namespace vesparol::zoning {
namespace {

constexpr double kSmoothingInches = 0.02;
constexpr double kRaisedFloor = 0.05;
constexpr double kBareFloor = 1e-6;
constexpr double kMinLineShare = 0.666666;  // Of the longest line, taken half.
constexpr double kMinLineShareHalf = 0.5;
constexpr double kPeakCutShare = 0.35;  // Of the peak's top.
constexpr double kFlankTolerance = 1e-6;
constexpr double kSimilarLow = 0.73;  // Of a peak's width.
constexpr double kSimilarHigh = 1.27;

int SmoothingHalfWidth(int unit) { return std::max(1, RoundHalfAway(unit * kSmoothingInches)); }

int LineCount(std::span<const ProfileBin> bins) { return static_cast<int>(bins.size()); }

bool IsRule(std::span<const LineClass> classes, int line) {
  return classes[line] == LineClass::LINE_RULE;
}

// The ink share smoothed across lines; zero on rule lines and on lines that cross little of
// the candidate.
std::vector<double> SmoothedTextShare(std::span<const ProfileBin> bins,
                                      std::span<const LineClass> classes, int halfWidth) {
  int longest = 0;
  for (const ProfileBin& bin : bins) longest = std::max(longest, bin.shapeCount);
  const int minLinePixels = RoundHalfAway(longest * kMinLineShare * kMinLineShareHalf);

  std::vector<double> shares(bins.size(), 0.0);
  for (int line = 0; line < LineCount(bins); ++line) {
    const bool counts = !IsRule(classes, line) && bins[line].shapeCount >= minLinePixels;
    shares[line] = counts ? bins[line].darkShare : 0.0;
  }
  std::vector<double> smoothed = MovingAverage(shares, halfWidth);
  for (int line = 0; line < LineCount(bins); ++line) {
    if (IsRule(classes, line)) smoothed[line] = 0;
  }
  return smoothed;
}

bool IsSummit(const std::vector<double>& shares, int i, double floor) {
  const int lineCount = static_cast<int>(shares.size());
  return (i == 0 || shares[i - 1] <= shares[i]) &&
         (i == lineCount - 1 || shares[i + 1] <= shares[i]) && shares[i] >= floor;
}

// Grows a peak from the summit while the lines keep above a share of its top, which rises with
// them. `next` becomes the line to scan from.
Range GrowPeak(const std::vector<double>& shares, std::vector<bool>& claimed, int summit,
               int& next) {
  const int lineCount = static_cast<int>(shares.size());
  double top = shares[summit];
  double cut = kPeakCutShare * top;
  const auto take = [&](int j) {
    claimed[j] = true;
    if (shares[j] > top) {
      top = shares[j];
      cut = kPeakCutShare * top;
    }
  };
  Range peak{summit, summit + 1};
  for (int j = summit - 1; j >= 0 && !claimed[j] && shares[j] >= cut; --j) {
    take(j);
    peak.start = j;
  }
  int j = summit + 1;
  for (; j < lineCount && shares[j] >= cut && !claimed[j]; ++j) {
    take(j);
    peak.end = j + 1;
  }
  next = j + 1;
  while (next > 0 && next < lineCount && shares[next] <= shares[next - 1] + kFlankTolerance) ++next;
  return peak;
}

bool HasShareFrom(std::span<const ProfileBin> bins, double floor) {
  return std::any_of(bins.begin(), bins.end(),
                     [floor](const ProfileBin& bin) { return bin.darkShare >= floor; });
}

// The widths in [lo, hi] count as like `width`; a narrow band is widened to twice the smoothing.
Range SimilarWidthBand(int width, int smoothing) {
  int lo = RoundHalfAway(kSimilarLow * width);
  int hi = RoundHalfAway(kSimilarHigh * width);
  const int least = 2 * smoothing;
  if (hi - lo < least) {
    hi += (least - (hi - lo)) / 2;
    lo = hi - least;
    if (lo < least) {
      lo = least;
      hi = 2 * least;
    }
    if (lo > width) {
      lo = width;
      hi = width + least;
    }
  }
  return {lo, hi};  // Both ends included.
}

int CountSimilarWidths(std::span<const Range> peaks, int smoothing) {
  int best = 0;
  for (const Range& peak : peaks) {
    const Range band = SimilarWidthBand(peak.Length(), smoothing);
    const int similar =
        static_cast<int>(std::count_if(peaks.begin(), peaks.end(), [&](const Range& other) {
          return other.Length() >= band.start && other.Length() <= band.end;
        }));
    best = std::max(best, similar);
  }
  return best;
}

void MeasureWidths(std::span<const Range> peaks, PeakFigures& figures) {
  const int count = static_cast<int>(peaks.size());
  figures.maximumWidth = peaks.front().Length();
  figures.minimumWidth = peaks.front().Length();
  for (const Range& peak : peaks) {
    figures.maximumWidth = std::max(figures.maximumWidth, peak.Length());
    figures.minimumWidth = std::min(figures.minimumWidth, peak.Length());
    figures.widthSum += peak.Length();
  }
  figures.meanWidth = RoundHalfAway(static_cast<double>(figures.widthSum) / count);
  double squares = 0;
  for (const Range& peak : peaks) {
    const double offset = peak.Length() - figures.meanWidth;
    squares += offset * offset;
  }
  figures.widthDeviation = RoundHalfAway(std::sqrt(squares / count));
}

void MeasureGaps(std::span<const Range> peaks, PeakFigures& figures) {
  if (peaks.size() < 2) return;
  int gapSum = 0;
  figures.minimumGap = peaks[1].start - peaks[0].end;
  for (std::size_t p = 1; p < peaks.size(); ++p) {
    const int gap = peaks[p].start - peaks[p - 1].end;
    figures.minimumGap = std::min(figures.minimumGap, gap);
    gapSum += gap;
  }
  figures.meanGap =
      RoundHalfAway(static_cast<double>(gapSum) / (static_cast<int>(peaks.size()) - 1));
}

}  // namespace

std::vector<Range> FindRatioPeaks(int unit, std::span<const ProfileBin> bins, bool raisedFloor,
                                  std::span<const LineClass> classes) {
  const double floor = raisedFloor ? kRaisedFloor : kBareFloor;
  const int smoothing = SmoothingHalfWidth(unit);
  const int lineCount = LineCount(bins);
  std::vector<Range> peaks;
  if (!HasShareFrom(bins, floor) || lineCount < 2 * smoothing) return peaks;

  const std::vector<double> shares = SmoothedTextShare(bins, classes, smoothing);
  std::vector<bool> claimed(bins.size(), false);
  for (int i = 0; i < lineCount;) {
    if (!IsSummit(shares, i, floor)) {
      ++i;
      continue;
    }
    const Range peak = GrowPeak(shares, claimed, i, i);
    if (peak.Length() >= 2 * smoothing) peaks.push_back(peak);
  }
  return peaks;
}

int CountRatioPeaks(int unit, std::span<const ProfileBin> bins, bool raisedFloor,
                    std::span<const LineClass> classes) {
  return static_cast<int>(FindRatioPeaks(unit, bins, raisedFloor, classes).size());
}

PeakFigures MeasurePitchRegularity(int unit, std::span<const Range> peaks,
                                   std::span<const ProfileBin> bins) {
  PeakFigures figures;
  if (peaks.empty()) return figures;
  std::vector<Range> clipped(peaks.begin(), peaks.end());
  for (Range& peak : clipped) {
    peak.start = std::max(peak.start, 0);
    peak.end = std::min(peak.end, LineCount(bins));
  }
  figures.peakCount = static_cast<int>(clipped.size());
  for (const Range& peak : clipped) {
    for (int line = peak.start; line < peak.end; ++line) figures.peakInk += bins[line].darkCount;
  }
  MeasureWidths(clipped, figures);
  figures.similarCount = CountSimilarWidths(clipped, SmoothingHalfWidth(unit));
  MeasureGaps(clipped, figures);
  return figures;
}

}  // namespace vesparol::zoning
