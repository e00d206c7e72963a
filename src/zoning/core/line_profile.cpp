// The text lines of a record, from a projection across them. The record is cut out into a window
// that shows its ink: pixels whose gray level differs from the record's own, less those that an
// overlapping record claims. Lines slanted by the record's skew cross the window, each giving a
// bin of the profile; the ink share of the bins rises on text lines and falls between them.
//
// The three producers differ only in how they walk a line. Blobs skip the pixel after each one
// counted, which halves the work on large blobs and leaves the share alone. Regions also measure
// the ink runs along the lines.

#include "zoning/core/line_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/histograms.h"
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

constexpr int kLowestLevel = 8;
constexpr int kFullCode = 255;

// ---- The measurement window.

// The level map holds 255 >> (level - 1) on a pixel of that level; 0 when the level has no code.
Label LevelCode(int level, int levelCount) {
  if (level < 1 || level > kLowestLevel || levelCount > kLowestLevel || level > levelCount) {
    return 0;
  }
  return static_cast<Label>(kFullCode >> (level - 1));
}

bool IsMeasurable(const ShapeRecord& record, int parent, int listSize) {
  return !record.m_box.IsEmpty() && !record.m_outline.empty() && parent >= 0 && parent < listSize;
}

// Its ink is foreground, its other pixels current.
Window LevelInkWindow(const ZoningState& state, const ShapeRecord& record, int level) {
  Window window(record.m_box, state.ImageSize(), kLabelBackground);
  PaintRunShapeWindow(window, record.m_runs, kLabelCurrent);
  MaskWindowByMap(window, state.m_levelMap, LevelCode(level, state.m_levelCount), kLabelForeground);
  return window;
}

// Pixels that another record of the list shares leave the measurement.
template <typename Record, typename Ignored>
void RemoveOverlaps(Window& window, const std::vector<Record>& list, int i, Ignored ignored) {
  const Record& record = list[i];
  for (int j = 0; j < std::ssize(list); ++j) {
    const Record& other = list[j];
    if (j == i || ignored(other) || !BoxesOverlap(record.m_box, other.m_box)) continue;
    if (MeasureRunShapeOverlap(record, other) == 0) continue;
    RenderRunShapeWindow(window, other.m_runs,
                         {.passed = kLabelBackground, .failed = kLabelBackground});
  }
}

Window BlobWindow(const ZoningState& state, int i) {
  Window window = LevelInkWindow(state, state.m_blobs[i], state.m_blobs[i].m_level);
  RemoveOverlaps(window, state.m_blobs, i,
                 [](const BlobRecord& blob) { return blob.m_isLevelBlob; });
  return window;
}

Window RegionWindow(const ZoningState& state, int i) {
  Window window = LevelInkWindow(state, state.m_regions[i], state.m_regions[i].m_level);
  RemoveOverlaps(window, state.m_regions, i, [](const RegionRecord& region) {
    return region.m_excluded || region.m_isBackgroundLevel;
  });
  return window;
}

// ---- The slanted projection.

struct InkRuns {
  int longest = 0;
  int count = 0;
  std::int64_t sum = 0;
};

struct Projection {
  std::vector<ProfileBin> bins;
  InkRuns runs;
};

SlantedLines LinesAcross(const ShapeRecord& record, double skew, bool horizontal) {
  return SlantedLinesOver(horizontal ? Axis::kRows : Axis::kColumns, record.m_box, record.m_outline,
                          std::tan(skew));
}

void FinishBin(ProfileBin& bin) { bin.darkShare = Share(bin.darkCount, bin.shapeCount); }

// Each pixel counted is followed by one passed over.
std::vector<ProfileBin> SampleEveryOtherShapePixel(const LabelMap& window,
                                                   const SlantedLines& lines) {
  std::vector<ProfileBin> bins(std::max(lines.count, 0));
  for (int line = 0; line < lines.count; ++line) {
    ProfileBin& bin = bins[line];
    bool passOver = false;
    ForEachLinePixel(window, lines, line, [&](Label label) {
      if (passOver) {
        passOver = false;
        return;
      }
      if (label == kLabelBackground) return;
      ++bin.shapeCount;
      if (label == kLabelForeground) ++bin.darkCount;
      passOver = true;
    });
    FinishBin(bin);
  }
  return bins;
}

// Every pixel once, and the runs of ink along each line.
Projection SampleWithInkRuns(const LabelMap& window, const SlantedLines& lines) {
  Projection projection{.bins = std::vector<ProfileBin>(std::max(lines.count, 0)), .runs = {}};
  InkRuns& runs = projection.runs;
  const auto endRun = [&](int& length) {
    if (length == 0) return;
    runs.longest = std::max(runs.longest, length);
    ++runs.count;
    runs.sum += length;
    length = 0;
  };
  for (int line = 0; line < lines.count; ++line) {
    ProfileBin& bin = projection.bins[line];
    int run = 0;
    ForEachLinePixel(window, lines, line, [&](Label label) {
      if (label != kLabelForeground) endRun(run);
      if (label == kLabelBackground) return;
      ++bin.shapeCount;
      if (label != kLabelForeground) return;
      ++bin.darkCount;
      ++run;
    });
    endRun(run);
    FinishBin(bin);
  }
  return projection;
}

double InkDensity(std::span<const ProfileBin> bins) {
  std::int64_t shape = 0;
  std::int64_t dark = 0;
  for (const ProfileBin& bin : bins) {
    shape += bin.shapeCount;
    dark += bin.darkCount;
  }
  return shape < 1 ? 0 : static_cast<double>(dark) / static_cast<double>(shape);
}

// ---- The analysis.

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

}  // namespace

LineMeasures AnalyseLineProfile(std::span<const ProfileBin> bins, bool textMode,
                                const LabelMap& window, bool horizontal, Resolution resolution) {
  const int unit = resolution.Mean();
  int radius = LineRadius(unit);
  const int minWidth = 2 * radius;
  const double floor = textMode ? kTextPeakFloor : kPlainPeakFloor;
  if (!HasPeakShare(bins, floor) || std::ssize(bins) < minWidth) return {};

  const std::vector<double> shares = Shares(bins);
  radius = ChooseSmoothingRadius(shares, radius);
  const std::vector<double> smoothed = MovingAverage(shares, radius);
  const Range mainRun = FindProfileMainRun(bins, unit);
  const double textFloor = TextFloor(smoothed, minWidth, textMode, resolution);
  const std::vector<Range> peaks = ScanPeakRegions(
      smoothed, {.range = mainRun, .minWidth = minWidth, .floor = std::min(floor, textFloor)});

  const int regionPixels = static_cast<int>(SumShapeCounts(bins));
  LineTally tally;
  LineMeasures& measures = tally.measures;
  Range previous{kNone, kNone};
  for (const Range& peak : peaks) {
    if (peak.start == previous.end) {
      // A peak that touches the one before continues its line.
      tally.Widen(peak.end - previous.start);
      tally.widthSum += peak.Length();
    } else {
      if (measures.lineCount == 0) {
        measures.maxLineWidth = measures.minLineWidth = peak.Length();
      } else {
        tally.Widen(peak.Length());
      }
      if (textMode && !tally.rejected) {
        const ProfileLine line{
            .bins = peak,
            .regionPixels = regionPixels,
            .lineIndex = measures.lineCount,
            .horizontal = horizontal,
            .wide = measures.maxLineWidth > RoundHalfAway(kWideLineFactor * measures.minLineWidth)};
        tally.rejected = MeasureProfileRuns(line, shares, window, unit);
      }
      tally.widthSum += peak.Length();
      ++measures.lineCount;
    }
    previous = peak;
  }
  if (tally.rejected) return {};
  if (measures.lineCount > 0) {
    measures.meanLineWidth = static_cast<double>(tally.widthSum) / measures.lineCount;
  }
  return measures;
}

LineEvenness AnalyseLineProfileEx(std::span<const ProfileBin> bins, bool textMode,
                                  int expectedLines, Resolution resolution) {
  const int unit = resolution.Mean();
  const int inch = std::max(1, unit);
  int radius = LineRadius(unit);
  const int minWidth = 2 * radius;
  const int n = static_cast<int>(bins.size());
  const int faintMaxBins = std::max(1, RoundHalfAway(kFaintLineInches * unit));
  const int widthLimit = std::min(n, faintMaxBins + minWidth);
  const double floor = textMode ? kTextPeakFloor : kPlainPeakFloor;
  if (!HasPeakShare(bins, floor) || n < minWidth || n < 1) return {};

  const std::vector<double> shares = Shares(bins);
  radius = ExpectedLinesRadius(n, expectedLines).value_or(radius);
  const std::vector<double> smoothed = MovingAverage(shares, radius);
  const Range mainRun = FindProfileMainRun(bins, unit);
  const double textFloor = TextFloor(smoothed, minWidth, textMode, resolution);
  const int inkedMin = RoundHalfAway(n * (textMode ? textFloor : floor));
  const std::vector<Range> peaks = ScanPeakRegions(
      smoothed, {.range = mainRun, .minWidth = minWidth, .floor = std::min(floor, textFloor)});

  std::vector<int> widthCounts(n + 1, 0);
  LineEvenness evenness;
  for (const Range& peak : peaks) {
    ++widthCounts[peak.Length()];
    if (peak.Length() >= widthLimit) continue;
    const auto inked =
        std::count_if(bins.begin() + peak.start, bins.begin() + peak.end,
                      [&](const ProfileBin& bin) { return bin.darkCount >= inkedMin; });
    if (inked <= faintMaxBins) ++evenness.faintCount;
  }
  evenness.lineCount = static_cast<int>(peaks.size()) - evenness.faintCount;
  const int typical = TypicalWidth(widthCounts, widthLimit, evenness.faintCount);
  const int widest = evenness.lineCount > 0 ? WidestWidth(widthCounts) : 0;
  const double spread = evenness.lineCount >= 2 && typical >= 1 && widest >= 1
                            ? static_cast<double>(widest) / typical - 1
                            : 0;
  evenness.evenLines = spread <= kMaxEvenSpread && evenness.lineCount > 0 &&
                       RoundHalfAway(widest * 100.0 / inch) < kMaxEvenLinePercentInch;
  return evenness;
}

BlobLines MeasureBlobLines(const ZoningState& state, int i, int angleDegrees) {
  if (i < 0 || i >= std::ssize(state.m_blobs)) return {};
  const BlobRecord& blob = state.m_blobs[i];
  if (!IsMeasurable(blob, blob.m_parent, static_cast<int>(state.m_blobs.size()))) return {};
  const bool horizontal = angleDegrees % 180 == 0;
  const Window window = BlobWindow(state, i);
  const std::vector<ProfileBin> bins =
      SampleEveryOtherShapePixel(window, LinesAcross(blob, blob.m_skew, horizontal));
  BlobLines lines;
  if (!bins.empty()) {
    static_cast<LineMeasures&>(lines) =
        AnalyseLineProfile(bins, true, window, horizontal, state.m_resolution);
  }
  lines.inkDensity = InkDensity(bins);
  return lines;
}

RegionLines MeasureRegionLines(const ZoningState& state, int i) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return {};
  const RegionRecord& region = state.m_regions[i];
  if (!IsMeasurable(region, region.m_parent, static_cast<int>(state.m_regions.size()))) return {};
  const bool horizontal = region.m_orientation % 180 == 0;
  const Window window = RegionWindow(state, i);
  const Projection projection =
      SampleWithInkRuns(window, LinesAcross(region, region.m_skew, horizontal));
  RegionLines lines;
  if (!projection.bins.empty()) {
    static_cast<LineMeasures&>(lines) =
        AnalyseLineProfile(projection.bins, true, window, horizontal, state.m_resolution);
  }
  lines.inkDensity = InkDensity(projection.bins);
  const InkRuns& runs = projection.runs;
  lines.longestRun = runs.longest;
  lines.meanRun = runs.count > 0 ? static_cast<double>(runs.sum) / runs.count : 0;
  lines.runEdges = 2 * runs.count;
  return lines;
}

std::optional<LineEvenness> MeasureRegionLinesEx(const ZoningState& state, int i,
                                                 int expectedLines) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return std::nullopt;
  const RegionRecord& region = state.m_regions[i];
  if (!IsMeasurable(region, region.m_parent, static_cast<int>(state.m_regions.size()))) {
    return std::nullopt;
  }
  const bool horizontal = region.m_orientation % 180 == 0;
  const Window window = RegionWindow(state, i);
  const std::vector<ProfileBin> bins =
      SampleProfile(window, LinesAcross(region, region.m_skew, horizontal));
  if (bins.empty()) return std::nullopt;
  return AnalyseLineProfileEx(bins, true, expectedLines, state.m_resolution);
}

}  // namespace vesparol::zoning
