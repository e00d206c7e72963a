// The text lines of a profile. Its ink shares are smoothed, and the peaks inside its main run,
// above a floor, are the lines: in text mode above half the highest share or at the floor where
// the lines come out most regular, each checked against the window in which its runs were
// measured. A peak that touches the one before continues its line. The evenness form counts
// faint lines apart and asks whether the full ones are of about one width.

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"
#include "zoning/core/histograms.h"
#include "zoning/core/line_profile.h"
#include "zoning/core/profile_peaks.h"
#include "zoning/core/profile_runs.h"

namespace vesparol::zoning {
namespace {

constexpr double kLineRadiusInches = 0.015;
constexpr int kMaxLineRadius = 1;
constexpr double kTextPeakFloor = 0.1;
constexpr double kPlainPeakFloor = 1e-6;
// Text lines are sought above half the highest smoothed share, or at the floor the scan finds.
constexpr double kTextFloorShareOfTop = 0.5;
constexpr double kMinScannedFloor = 0.01;
// Lines whose thicknesses differ by more than this factor get the component test each.
constexpr double kWideLineFactor = 2.46;

// A line thinner than this, with few well-inked bins, is faint.
constexpr double kFaintLineInches = 0.05;
// The expected line count sets one radius step for this many bins of a line and its gap.
constexpr int kBinsPerRadiusStep = 12;
constexpr double kMaxEvenSpread = 0.400001;
constexpr int kMaxEvenLinePercentInch = 18;

int LineRadius(int unit) {
  return std::min(kMaxLineRadius, RoundHalfAway(kLineRadiusInches * unit));
}

bool HasPeakShare(std::span<const ProfileBin> bins, double floor) {
  return std::ranges::any_of(bins, [&](const ProfileBin& bin) { return bin.darkShare >= floor; });
}

std::vector<double> Shares(std::span<const ProfileBin> bins) {
  std::vector<double> shares(bins.size());
  std::ranges::transform(bins, shares.begin(), &ProfileBin::darkShare);
  return shares;
}

// In text mode, half the highest smoothed share or the floor at which the lines are most regular;
// 0 otherwise, which lets every maximum through.
double TextFloor(std::span<const double> smoothed, int minWidth, bool textMode,
                 Resolution resolution) {
  if (!textMode) return 0;
  double top = 0;
  for (const double value : smoothed) top = std::max(top, value);
  const double floor = kTextFloorShareOfTop * top;
  if (floor <= kMinScannedFloor) return floor;
  return ScanPeakThresholds(smoothed, minWidth, floor, resolution).value_or(floor);
}

struct LineTally {
  LineMeasures measures;
  int widthSum = 0;
  bool rejected = false;

  void Widen(int width) {
    measures.maxLineWidth = std::max(measures.maxLineWidth, width);
    measures.minLineWidth = std::min(measures.minLineWidth, width);
  }
};

std::optional<int> ExpectedLinesRadius(int binCount, int expectedLines) {
  if (expectedLines <= 0) return std::nullopt;
  const int pitch = RoundHalfAway(binCount / (2.0 * expectedLines - 1));
  if (pitch < kBinsPerRadiusStep) return std::nullopt;
  return pitch / kBinsPerRadiusStep + 1;
}

// The first width at which the widths, from the narrowest, outnumber the faint lines.
int TypicalWidth(std::span<const int> widthCounts, int widthLimit, int faintCount) {
  int cumulative = 0;
  for (int width = 0; width < widthLimit; ++width) {
    cumulative += widthCounts[width];
    if (cumulative > faintCount) return width;
  }
  return 0;
}

int WidestWidth(std::span<const int> widthCounts) {
  for (int width = static_cast<int>(widthCounts.size()) - 1; width >= 0; --width) {
    if (widthCounts[width] > 0) return width;
  }
  return 0;
}

// How the peaks of a profile are sought.
struct PeakFloors {
  int smoothingRadius = 0;
  int minWidth = 0;
  double floor = 0;  // Below any text floor.
  bool textMode = false;
};

// The peaks of the smoothed shares inside the profile's main run, and the floor that text lines
// were sought above.
struct LinePeaks {
  double textFloor = 0;
  std::vector<Range> ranges;
};

LinePeaks FindLinePeaks(std::span<const ProfileBin> bins, std::span<const double> shares,
                        const PeakFloors& floors, Resolution resolution) {
  const std::vector<double> smoothed = MovingAverage(shares, floors.smoothingRadius);
  const Range mainRun = FindProfileMainRun(bins, resolution.Mean());
  LinePeaks peaks;
  peaks.textFloor = TextFloor(smoothed, floors.minWidth, floors.textMode, resolution);
  peaks.ranges = ScanPeakRegions(smoothed, {.range = mainRun,
                                            .minWidth = floors.minWidth,
                                            .floor = std::min(floors.floor, peaks.textFloor)});
  return peaks;
}

// What the text-mode check of each line needs beside the line itself.
struct LineCheck {
  bool textMode = false;
  std::span<const double> shares;
  const LabelMap& window;
  bool horizontal = false;
  int regionPixels = 0;
  int unit = 0;
};

// A peak that touches the one before continues its line; any other starts a line, which text
// mode checks against the window until one fails.
LineTally TallyLines(std::span<const Range> peaks, const LineCheck& check) {
  LineTally tally;
  LineMeasures& measures = tally.measures;
  Range previous{kNone, kNone};
  for (const Range& peak : peaks) {
    if (peak.start == previous.end) {
      tally.Widen(peak.end - previous.start);
      tally.widthSum += peak.Length();
    } else {
      if (measures.lineCount == 0) {
        measures.maxLineWidth = measures.minLineWidth = peak.Length();
      } else {
        tally.Widen(peak.Length());
      }
      if (check.textMode && !tally.rejected) {
        const ProfileLine line{
            .bins = peak,
            .regionPixels = check.regionPixels,
            .lineIndex = measures.lineCount,
            .horizontal = check.horizontal,
            .wide = measures.maxLineWidth > RoundHalfAway(kWideLineFactor * measures.minLineWidth)};
        tally.rejected = MeasureProfileRuns(line, check.shares, check.window, check.unit);
      }
      tally.widthSum += peak.Length();
      ++measures.lineCount;
    }
    previous = peak;
  }
  return tally;
}

// Lines narrower than the width limit with no more well-inked bins than a faint line holds.
int CountFaintLines(std::span<const ProfileBin> bins, std::span<const Range> peaks, int widthLimit,
                    int inkedMin, int faintMaxBins) {
  int faintCount = 0;
  for (const Range& peak : peaks) {
    if (peak.Length() >= widthLimit) continue;
    const auto inked =
        std::count_if(bins.begin() + peak.start, bins.begin() + peak.end,
                      [&](const ProfileBin& bin) { return bin.darkCount >= inkedMin; });
    if (inked <= faintMaxBins) ++faintCount;
  }
  return faintCount;
}

std::vector<int> CountWidths(std::span<const Range> peaks, int binCount) {
  std::vector<int> widthCounts(binCount + 1, 0);
  for (const Range& peak : peaks) ++widthCounts[peak.Length()];
  return widthCounts;
}

// Even lines: the widest is not much wider than the typical one, and thin for text.
bool AreEven(int lineCount, int typical, int widest, int inch) {
  const double spread =
      lineCount >= 2 && typical >= 1 && widest >= 1 ? static_cast<double>(widest) / typical - 1 : 0;
  return spread <= kMaxEvenSpread && lineCount > 0 &&
         RoundHalfAway(widest * 100.0 / inch) < kMaxEvenLinePercentInch;
}

}  // namespace

LineMeasures AnalyseLineProfile(std::span<const ProfileBin> bins, bool textMode,
                                const LabelMap& window, bool horizontal, Resolution resolution) {
  const int unit = resolution.Mean();
  const int radius = LineRadius(unit);
  const int minWidth = 2 * radius;
  const double floor = textMode ? kTextPeakFloor : kPlainPeakFloor;
  if (!HasPeakShare(bins, floor) || std::ssize(bins) < minWidth) return {};

  const std::vector<double> shares = Shares(bins);
  const PeakFloors floors{.smoothingRadius = ChooseSmoothingRadius(shares, radius),
                          .minWidth = minWidth,
                          .floor = floor,
                          .textMode = textMode};
  const LinePeaks peaks = FindLinePeaks(bins, shares, floors, resolution);
  const LineCheck check{.textMode = textMode,
                        .shares = shares,
                        .window = window,
                        .horizontal = horizontal,
                        .regionPixels = static_cast<int>(SumShapeCounts(bins)),
                        .unit = unit};
  LineTally tally = TallyLines(peaks.ranges, check);
  if (tally.rejected) return {};
  LineMeasures& measures = tally.measures;
  if (measures.lineCount > 0) {
    measures.meanLineWidth = static_cast<double>(tally.widthSum) / measures.lineCount;
  }
  return measures;
}

LineEvenness AnalyseLineProfileEx(std::span<const ProfileBin> bins, bool textMode,
                                  int expectedLines, Resolution resolution) {
  const int unit = resolution.Mean();
  const int radius = LineRadius(unit);
  const int minWidth = 2 * radius;
  const int binCount = static_cast<int>(bins.size());
  const double floor = textMode ? kTextPeakFloor : kPlainPeakFloor;
  if (!HasPeakShare(bins, floor) || binCount < minWidth || binCount < 1) return {};

  const std::vector<double> shares = Shares(bins);
  const PeakFloors floors{
      .smoothingRadius = ExpectedLinesRadius(binCount, expectedLines).value_or(radius),
      .minWidth = minWidth,
      .floor = floor,
      .textMode = textMode};
  const LinePeaks peaks = FindLinePeaks(bins, shares, floors, resolution);
  const int faintMaxBins = std::max(1, RoundHalfAway(kFaintLineInches * unit));
  const int widthLimit = std::min(binCount, faintMaxBins + minWidth);
  const int inkedMin = RoundHalfAway(binCount * (textMode ? peaks.textFloor : floor));

  LineEvenness evenness;
  evenness.faintCount = CountFaintLines(bins, peaks.ranges, widthLimit, inkedMin, faintMaxBins);
  evenness.lineCount = static_cast<int>(peaks.ranges.size()) - evenness.faintCount;
  const std::vector<int> widthCounts = CountWidths(peaks.ranges, binCount);
  const int typical = TypicalWidth(widthCounts, widthLimit, evenness.faintCount);
  const int widest = evenness.lineCount > 0 ? WidestWidth(widthCounts) : 0;
  evenness.evenLines = AreEven(evenness.lineCount, typical, widest, std::max(1, unit));
  return evenness;
}

}  // namespace vesparol::zoning
