// The crop is sheared rather than turned: each column (for the slanted rows) is shifted by a whole
// number of pixels, so every pixel lies on exactly one row line and one column line. A gap line
// must cross enough of the crop to mean something, and a run of gap lines must leave enough ink
// on both sides; when the lines across are regular text, the run must also be as wide as a
// fifth of a text line and cover a twelfth of a square inch. Between exactly two or three lines
// of text, a valley that still holds a little noise is cut where it is thinnest, provided it lies
// where a line boundary would.

#include "zoning/blobs/line_structure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/blobs/skewed_line_pixels.h"
#include "zoning/core/histograms.h"
#include "zoning/core/profile_peaks.h"

namespace vesparol::zoning {
namespace {

// Peak widths within these factors of one another count as alike.
constexpr double kSimilarLowFactor = 0.73;
constexpr double kSimilarHighFactor = 1.27;

constexpr double kSmoothingInches = 0.02;
constexpr int kMinPeakWidthsPerRadius = 2;
constexpr double kStrictPeakFloor = 0.1;
constexpr double kLoosePeakFloor = 1e-6;
// Many peaks are regular when this many are alike and they make this share of all.
constexpr int kManySimilarPeaks = 5;
constexpr double kManySimilarShare = 0.8;
// A few peaks with one odd width are still regular in a long, thin crop.
constexpr int kFewPeaks = 5;
constexpr double kLongThinAspect = 5.0;

// A gap line must cross this much of the crop.
constexpr double kMinCrossingInches = 0.36;
constexpr int kLeastMinCrossing = 3;
// The ink that each side of a gap must keep: a share of the blob's ink, or an area.
constexpr double kSideInkShare = 0.02;
constexpr double kSideInkSquareInches = 0.1;
// Across regular text a gap is a fifth of a text line wide, and at least this many inches.
constexpr double kGapShareOfLineWidth = 0.2;
constexpr double kGapInches = 0.04;
constexpr double kGapSquareInches = 0.083333;
// A rule or a full line of text beside a gap: long and dense.
constexpr double kLongLineShare = 0.666666;
constexpr double kDenseLineRatio = 0.666666;
// Weak valleys, in shares of the mean ink per line: the valley, its thinnest core, its cut.
constexpr double kValleyShareOfMean = 0.1;
constexpr double kValleyCoreShareOfMean = 0.02;
constexpr double kValleyCutShareOfMean = 0.04;
constexpr int kTwoLines = 2;
constexpr int kThreeLines = 3;

// The line numbers of the crop's corners, rounded: slanted rows are constant in y - x * slope,
// slanted columns in x + y * slope.
SlantedLines SkewedLines(Axis axis, Size crop, double slope) {
  const double w = crop.width;
  const double h = crop.height;
  const bool rows = axis == Axis::kRows;
  const double corners[] = {
      rows ? 0 - 0 * slope : 0 + 0 * slope,
      rows ? 0 - w * slope : w + 0 * slope,
      rows ? h - 0 * slope : 0 + h * slope,
      rows ? h - w * slope : w + h * slope,
  };
  const int first = RoundHalfAway(*std::ranges::min_element(corners));
  const int last = RoundHalfAway(*std::ranges::max_element(corners));
  SlantedLines lines{.axis = axis, .count = last - first, .entries = {}};
  const int along = rows ? crop.width : crop.height;
  lines.entries.resize(along);
  for (int i = 0; i < along; ++i) {
    lines.entries[i] = rows ? Truncate(first + 0.5 + (i + 0.5) * slope)
                            : Truncate(first + 0.5 - (i + 0.5) * slope);
  }
  return lines;
}

// The lengths of the gap rules, in lines and pixels.
struct GapLimits {
  int minCrossing = 0;
  std::int64_t minSideInk = 0;
  int relativeWidth = 0;
  int absoluteWidth = 0;
  int minArea = 0;
};

// One direction of lines with its profile, its analysis and its gap flags.
struct LineSet {
  SlantedLines lines;
  std::vector<ProfileBin> profile;
  PeakSpacing peaks;
  std::vector<std::uint8_t> gaps;
  int longLine = 0;  // Crop pixels a line must cross to be long.

  std::span<const ProfileBin> Bins(int start, int end) const {
    return std::span(profile).subspan(start, end - start);
  }
  int Count() const { return lines.count; }
};

LineSet MakeLineSet(const LabelMap& crop, Axis axis, double slope, int unit) {
  LineSet set;
  set.lines = SkewedLines(axis, crop.Extent(), slope);
  if (set.lines.count < 1) return set;
  set.profile = SampleSkewedLines(crop, set.lines);
  const bool rows = axis == Axis::kRows;
  const int across = rows ? crop.Height() : crop.Width();
  const int along = rows ? crop.Width() : crop.Height();
  set.peaks = AnalyseProfilePeakSpacing(set.profile, true, across, along, unit);
  set.longLine = RoundHalfAway(kLongLineShare * along);
  return set;
}

void FlagEmptyLines(LineSet& set, const GapLimits& limits) {
  set.gaps.assign(set.Count(), 0);
  for (int k = 0; k < set.Count(); ++k) {
    const ProfileBin& bin = set.profile[k];
    set.gaps[k] = bin.shapeCount >= limits.minCrossing && bin.darkCount == 0;
  }
}

bool IsRuleOrFullLine(const ProfileBin& bin, const LineSet& set, const GapLimits& limits) {
  return bin.shapeCount >= set.longLine && bin.darkShare >= kDenseLineRatio &&
         bin.darkCount >= limits.minCrossing;
}

// A long dense line within `reach` lines before the gap, or else after it.
bool HasRuleBeside(const LineSet& set, Range gap, int reach, const GapLimits& limits) {
  for (int k = std::max(0, gap.start - reach); k < gap.start; ++k) {
    if (IsRuleOrFullLine(set.profile[k], set, limits)) return true;
  }
  for (int k = gap.end; k < std::min(set.Count(), gap.end + reach); ++k) {
    if (IsRuleOrFullLine(set.profile[k], set, limits)) return true;
  }
  return false;
}

bool KeepsGap(const LineSet& set, Range gap, bool acrossRegular, const GapLimits& limits) {
  const bool sidesHeavy = SumDarkCounts(set.Bins(0, gap.start)) >= limits.minSideInk &&
                          SumDarkCounts(set.Bins(gap.end, set.Count())) >= limits.minSideInk;
  bool kept = sidesHeavy;
  if (kept && acrossRegular) {
    kept = gap.Length() >= limits.relativeWidth && gap.Length() >= limits.absoluteWidth &&
           SumShapeCounts(set.Bins(gap.start, gap.end)) >= limits.minArea;
  }
  const int reach = std::max(limits.relativeWidth, limits.absoluteWidth);
  return kept || HasRuleBeside(set, gap, reach, limits);
}

void ValidateGaps(LineSet& set, bool acrossRegular, const GapLimits& limits) {
  for (int k = 0; k < set.Count();) {
    if (!set.gaps[k]) {
      ++k;
      continue;
    }
    Range gap{k, k};
    while (gap.end < set.Count() && set.gaps[gap.end]) ++gap.end;
    if (!KeepsGap(set, gap, acrossRegular, limits)) {
      std::fill(set.gaps.begin() + gap.start, set.gaps.begin() + gap.end, 0);
    }
    k = gap.end;
  }
}

// Where a boundary between two or three lines of text can lie.
bool ValleyCanSeparate(Range valley, int lineCount, int peakCount) {
  if (peakCount == kTwoLines) {
    return !(valley.start > lineCount / 2 || valley.end < lineCount / 2);
  }
  const int third = lineCount / 3;
  const int twoThirds = 2 * lineCount / 3;
  return !(valley.end < third || valley.start > twoThirds ||
           (valley.start > third && valley.end < twoThirds));
}

void FlagWeakValleys(LineSet& set, const GapLimits& limits) {
  const int peakCount = set.peaks.peakCount;
  if (peakCount != kTwoLines && peakCount != kThreeLines) return;
  const double meanInk = static_cast<double>(SumDarkCounts(set.profile)) / set.Count();
  const int valleyInk = RoundHalfAway(kValleyShareOfMean * meanInk);
  const int coreInk = RoundHalfAway(kValleyCoreShareOfMean * meanInk);
  const int cutInk = RoundHalfAway(kValleyCutShareOfMean * meanInk);
  for (int k = 0; k < set.Count();) {
    const ProfileBin& bin = set.profile[k];
    if (bin.shapeCount < limits.minCrossing || bin.darkCount > valleyInk) {
      ++k;
      continue;
    }
    Range valley{k, k};
    while (valley.end < set.Count() && set.profile[valley.end].darkCount <= valleyInk) {
      ++valley.end;
    }
    const auto bins = set.Bins(valley.start, valley.end);
    const bool hasCore = std::ranges::any_of(
        bins, [&](const ProfileBin& line) { return line.darkCount <= coreInk; });
    if (ValleyCanSeparate(valley, set.Count(), peakCount) &&
        valley.Length() >= limits.absoluteWidth && hasCore) {
      int cut = valley.start;
      while (set.profile[cut].darkCount > cutInk) ++cut;
      for (; cut < valley.end && set.profile[cut].darkCount <= cutInk; ++cut) set.gaps[cut] = 1;
    }
    k = valley.end;
  }
}

GapLimits MakeGapLimits(const LineSet& rows, const LineSet& columns, int unit) {
  GapLimits limits;
  limits.minCrossing = std::max(kLeastMinCrossing, RoundHalfAway(kMinCrossingInches * unit));
  const std::int64_t ink = SumDarkCounts(rows.profile);
  limits.minSideInk = std::max(RoundHalfAway(kSideInkShare * static_cast<double>(ink)),
                               RoundHalfAway(kSideInkSquareInches * unit * unit));
  limits.relativeWidth =
      std::min(std::max(1, RoundHalfAway(kGapShareOfLineWidth * columns.peaks.meanWidth)),
               std::max(1, RoundHalfAway(kGapShareOfLineWidth * rows.peaks.meanWidth)));
  limits.absoluteWidth = std::max(1, RoundHalfAway(kGapInches * unit));
  limits.minArea = std::max(RoundHalfAway(kGapSquareInches * unit * unit), limits.minCrossing);
  return limits;
}

void EraseGapLines(LabelMap& crop, const LineSet& set) {
  EraseSkewedLines(crop, set.lines, set.gaps);
}

// The peaks of the dark shares, smoothed over the radius, at least `minWidth` wide and reaching
// the floor.
std::vector<Range> SmoothedPeaks(std::span<const ProfileBin> profile, int radius, int minWidth,
                                 double floor) {
  const int n = static_cast<int>(profile.size());
  std::vector<double> shares(n);
  for (int i = 0; i < n; ++i) shares[i] = profile[i].darkShare;
  const std::vector<double> smoothed = MovingAverage(shares, radius);
  return ScanPeakRegions(smoothed, {.range = {0, n}, .minWidth = minWidth, .floor = floor});
}

// Lines are regular when nearly all peaks are about equally wide, or all but one in a long, thin
// crop.
PeakSpacing MeasurePeakWidths(const std::vector<Range>& peaks, int profileLength, int across,
                              int along) {
  PeakSpacing spacing;
  std::vector<int> widths(static_cast<std::size_t>(profileLength) + 1, 0);
  std::int64_t widthSum = 0;
  for (const Range& peak : peaks) {
    widthSum += peak.Length();
    ++widths[peak.Length()];
  }
  spacing.peakCount = static_cast<int>(peaks.size());
  spacing.meanWidth = RoundHalfAway(static_cast<double>(widthSum) / spacing.peakCount);
  const int similar = LargestSimilarValueCount(widths);
  spacing.regular = similar == spacing.peakCount ||
                    (similar >= kManySimilarPeaks &&
                     static_cast<double>(similar) / spacing.peakCount >= kManySimilarShare);
  if (!spacing.regular && spacing.peakCount < kFewPeaks && similar == spacing.peakCount - 1) {
    const double aspect = across > 0 ? static_cast<double>(along) / across : 0;
    spacing.regular = aspect >= kLongThinAspect;
  }
  return spacing;
}

}  // namespace

int LargestSimilarValueCount(std::span<const int> histogram) {
  const int n = static_cast<int>(histogram.size());
  int largest = 0;
  for (int value = 0; value < n; ++value) {
    if (histogram[value] == 0) continue;
    const int lo = std::max(0, RoundHalfAway(kSimilarLowFactor * value));
    const int hi = std::min(n, RoundHalfAway(kSimilarHighFactor * value) + 1);
    int similar = 0;
    for (int other = lo; other < hi; ++other) similar += histogram[other];
    largest = std::max(largest, similar);
  }
  return largest;
}

PeakSpacing AnalyseProfilePeakSpacing(std::span<const ProfileBin> profile, bool strict, int across,
                                      int along, int unit) {
  const int n = static_cast<int>(profile.size());
  if (n < 1) return {};
  const int radius = std::max(1, RoundHalfAway(kSmoothingInches * unit));
  const int minWidth = kMinPeakWidthsPerRadius * radius;
  const double floor = strict ? kStrictPeakFloor : kLoosePeakFloor;
  const bool anyReaches =
      std::ranges::any_of(profile, [&](const ProfileBin& bin) { return bin.darkShare >= floor; });
  if (!anyReaches || n < minWidth) return {};
  const std::vector<Range> peaks = SmoothedPeaks(profile, radius, minWidth, floor);
  if (peaks.empty()) return {};
  return MeasurePeakWidths(peaks, n, across, along);
}

void AnalyseBlobLineStructure(LabelMap& crop, double angle, int unit) {
  if (crop.Extent().IsEmpty()) return;
  unit = std::max(unit, 1);
  const double slope = std::tan(angle);
  LineSet rows = MakeLineSet(crop, Axis::kRows, slope, unit);
  LineSet columns = MakeLineSet(crop, Axis::kColumns, slope, unit);
  if (rows.Count() < 1 || columns.Count() < 1) return;

  const GapLimits limits = MakeGapLimits(rows, columns, unit);
  FlagEmptyLines(rows, limits);
  FlagEmptyLines(columns, limits);
  ValidateGaps(rows, columns.peaks.regular, limits);
  ValidateGaps(columns, rows.peaks.regular, limits);
  FlagWeakValleys(rows, limits);
  FlagWeakValleys(columns, limits);
  EraseGapLines(crop, rows);
  EraseGapLines(crop, columns);
}

}  // namespace vesparol::zoning
