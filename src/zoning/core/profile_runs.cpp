// Two checks of the line analysis.
//
// The floor scan raises the peak floor in small steps and keeps the step at which the peaks are
// most alike in width and pitch, as text lines are; a floor at either end of the scan is never
// taken, since there the peaks are still noise or already lost.
//
// The line check rejects what looks like a line but is not text: a line made of three or more
// evenly spaced dense stripes that hold most of the ink is a rule pattern, and a window whose ink
// is too sparse, breaks into too few pieces or is one solid blot is a picture.

#include "zoning/core/profile_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/profile_peaks.h"

namespace vesparol::zoning {
namespace {

constexpr double kFloorStep = 0.01;
// Peaks whose widths spread more than this, by more than a few bins, are not lines of one size.
constexpr double kMaxWidthSpread = 0.27;
constexpr int kMaxWidthDifference = 4;
constexpr double kMaxPitchSpread = 0.27;
// A looser pitch still passes for three or more lines of a text-like thickness.
constexpr double kMaxLoosePitchSpread = 0.4;
constexpr int kMinLoosePitchLines = 3;
constexpr int kMinTextThicknessPercentInch = 6;
constexpr int kMaxTextThicknessPercentInch = 18;
// Scores within this share of the best are as good.
constexpr double kNearBestScore = 0.99;

constexpr double kStripeTestMinSquareInches = 1.0;
constexpr double kStripeMinRatio = 0.5;
constexpr int kMinStripes = 3;
// Spacings whose deviation times this stays within their mean are even.
constexpr double kEvenSpacingDeviations = 3.09;
constexpr double kStripesMinInkShare = 0.5;
constexpr double kMinProfileInk = 1e-6;

// A line thinner than this, in hundredths of an inch, over a window inked at least this share,
// needs no component test.
constexpr int kThinLinePercentInch = 18;
constexpr double kWellInkedShare = 0.1;
// Fewer pieces than the window has room for, inked less than this share, are no text.
constexpr double kSparseInkShare = 0.1;
constexpr double kMinInkScore = 0.1;
// A piece larger than text across the lines counts against the ink by its size over this, at
// half the rate beyond twice that size.
constexpr double kTextSizePercentInch = 18;
constexpr double kLargeTextFactor = 2;
constexpr double kMinBoxShare = 1e-6;
constexpr double kMinSizeFactor = 1e-6;
// The largest piece is a solid blot when this share of it is ink and little ink lies elsewhere.
constexpr double kSolidFill = 0.75;
constexpr double kMaxRestInkShare = 0.1;

// ---- The floor scan.

struct FloorStep {
  bool ok = false;
  int count = 0;
  double score = 0;
};

// Kept across steps: a step without peaks is judged by the widths of the last one with peaks.
struct WidthExtremes {
  int widest = 0;
  int narrowest = 0;

  double Spread() const {
    if (widest == narrowest || widest <= 0) return 0;
    return static_cast<double>(widest - narrowest) / widest;
  }
};

double PitchSpread(std::span<const Range> lines) {
  std::vector<int> pitches;
  for (int j = 1; j < std::ssize(lines); ++j) {
    pitches.push_back(lines[j].start - lines[j - 1].start);
    pitches.push_back(lines[j].end - lines[j - 1].end);
  }
  const auto [narrowest, widest] = std::ranges::minmax(pitches);
  if (widest <= narrowest || widest <= 0) return 0;
  return static_cast<double>(widest - narrowest) / widest;
}

// The mean thickness lies between the thicknesses of small and large print.
bool HasTextThickness(std::span<const Range> lines, Resolution resolution) {
  int sum = 0;
  for (const Range& line : lines) sum += line.Length();
  const double meanWidth = static_cast<double>(sum) / std::ssize(lines);
  const double inches =
      resolution.x > 0 && resolution.y > 0 ? meanWidth / ((resolution.x + resolution.y) / 2.0) : 0;
  const int percent = Truncate(inches * 100);
  return percent >= kMinTextThicknessPercentInch && percent < kMaxTextThicknessPercentInch;
}

FloorStep JudgeStep(std::span<const Range> lines, const WidthExtremes& widths,
                    Resolution resolution) {
  const double widthSpread = widths.Spread();
  if (widthSpread > kMaxWidthSpread && widths.widest - widths.narrowest > kMaxWidthDifference) {
    return {};
  }
  const int count = static_cast<int>(lines.size());
  if (count < 2) return {.ok = true, .count = count, .score = 1 - widthSpread};
  const double pitchSpread = PitchSpread(lines);
  const bool even = pitchSpread <= kMaxPitchSpread ||
                    (pitchSpread <= kMaxLoosePitchSpread && count >= kMinLoosePitchLines &&
                     HasTextThickness(lines, resolution));
  if (!even) return {.count = count};
  return {.ok = true, .count = count, .score = count * (1 - widthSpread) * (1 - pitchSpread)};
}

// The highest step that passes; kNone when none does.
template <typename Passes>
int HighestStep(std::span<const FloorStep> steps, Passes passes) {
  for (int k = static_cast<int>(steps.size()) - 1; k >= 0; --k) {
    if (steps[k].ok && passes(steps[k])) return k;
  }
  return kNone;
}

std::optional<int> ChooseStep(std::span<const FloorStep> steps) {
  if (std::ranges::none_of(steps, &FloorStep::ok)) return std::nullopt;
  int mostLines = 0;
  double bestScore = 0;
  for (const FloorStep& step : steps) {
    if (!step.ok) continue;
    mostLines = std::max(mostLines, step.count);
    bestScore = std::max(bestScore, step.score);
  }
  const double nearBest = kNearBestScore * bestScore;
  const int both = HighestStep(
      steps, [&](const FloorStep& s) { return s.score >= nearBest && s.count == mostLines; });
  const int lastMost = HighestStep(steps, [&](const FloorStep& s) { return s.count == mostLines; });
  const int highScore = HighestStep(steps, [&](const FloorStep& s) { return s.score >= nearBest; });
  const int last = static_cast<int>(steps.size()) - 1;
  for (const int k : {both, lastMost, highScore}) {
    if (k > 0 && k < last) return k;
  }
  return std::nullopt;
}

// ---- The stripe test.

struct Stripes {
  std::vector<int> densest;  // Of each stripe, its first densest bin.
  int length = 0;            // All stripes together.
};

Stripes FindStripes(std::span<const double> ratios, Range bins) {
  Stripes stripes;
  for (int i = bins.start; i < bins.end;) {
    if (ratios[i] < kStripeMinRatio) {
      ++i;
      continue;
    }
    int densest = i;
    for (; i < bins.end && ratios[i] >= kStripeMinRatio; ++i) {
      if (ratios[i] > ratios[densest]) densest = i;
      ++stripes.length;
    }
    stripes.densest.push_back(densest);
  }
  return stripes;
}

bool AreEvenlySpaced(std::span<const int> positions) {
  const int spacings = static_cast<int>(positions.size()) - 1;
  double sum = 0;
  for (int j = 1; j <= spacings; ++j) sum += positions[j] - positions[j - 1];
  const double mean = sum / spacings;
  double squares = 0;
  for (int j = 1; j <= spacings; ++j) {
    const double off = (positions[j] - positions[j - 1]) - mean;
    squares += off * off;
  }
  return kEvenSpacingDeviations * std::sqrt(squares / spacings) <= mean;
}

// Evenly spaced dense stripes inside one line that hold most of the profile's ink.
bool IsStripePattern(std::span<const double> ratios, Range bins) {
  const Stripes stripes = FindStripes(ratios, bins);
  const int count = static_cast<int>(stripes.densest.size());
  if (count < kMinStripes || !AreEvenlySpaced(stripes.densest)) return false;
  const double meanLength = static_cast<double>(stripes.length) / count;
  const int half = std::max(0, RoundHalfAway((meanLength - 1) / 2));
  const int n = static_cast<int>(ratios.size());
  double total = 0;
  for (const double ratio : ratios) total += ratio;
  double near = 0;
  for (const int densest : stripes.densest) {
    for (int i = std::max(0, densest - half - 1); i < std::min(n, densest + half + 1); ++i) {
      near += ratios[i];
    }
  }
  const double share = total > kMinProfileInk ? near / total : 0;
  return share >= kStripesMinInkShare;
}

// ---- The component test.

struct InkPieces {
  std::int64_t ink = 0;  // Foreground pixels of the window.
  double inkShare = 0;
  std::vector<ShapeRecord> pieces;
};

int ExpectedPieces(Range line, Size window) {
  if (line.end <= line.start) return 0;
  const double thickness = line.Length();
  return RoundHalfAway(window.height / thickness / 2) * RoundHalfAway(window.width / thickness / 2);
}

// The ink share, in proportion to the pieces found of those expected.
double PieceScore(const InkPieces& ink, int expected) {
  if (expected <= 0) return ink.inkShare;
  return (static_cast<double>(ink.pieces.size()) / expected) * ink.inkShare;
}

// The ink share, raised where the largest piece's box is a small part of the window and lowered
// where that piece is larger than text.
double ConcentrationScore(const InkPieces& ink, const ShapeRecord& largest, const LabelMap& window,
                          bool horizontal, int unit) {
  double score = ink.inkShare;
  const double heightShare = static_cast<double>(largest.m_box.Height()) / window.Height();
  const double widthShare = static_cast<double>(largest.m_box.Width()) / window.Width();
  if (heightShare > kMinBoxShare && widthShare > kMinBoxShare) {
    score = score / (heightShare * widthShare);
  }
  const int across = horizontal ? largest.m_box.Height() : largest.m_box.Width();
  const double size = static_cast<double>(across) / unit * 100;
  double factor = size / kTextSizePercentInch;
  if (factor > kLargeTextFactor) factor = (factor - kLargeTextFactor) / 2 + kLargeTextFactor;
  if (factor > kMinSizeFactor) score = score / factor;
  return score;
}

// Few pieces for the window's size, or too little ink for the pieces there are, or too little
// for the box of the largest piece, allowing for a piece larger than text.
bool IsTooSparse(const InkPieces& ink, const ShapeRecord& largest, int expected,
                 const LabelMap& window, bool horizontal, int unit) {
  if (std::ssize(ink.pieces) < expected && ink.inkShare < kSparseInkShare) return true;
  return PieceScore(ink, expected) < kMinInkScore ||
         ConcentrationScore(ink, largest, window, horizontal, unit) < kMinInkScore;
}

// The largest piece is nearly all ink, and the rest of the region, larger than it, is nearly
// empty.
bool IsSolidBlot(const InkPieces& ink, const ShapeRecord& largest, const LabelMap& window,
                 int regionPixels) {
  const std::int64_t under = CountRunShapeValue(window, largest, kLabelForeground);
  const double fill = largest.m_area != 0 ? static_cast<double>(under) / largest.m_area : 0;
  const std::int64_t boxArea = largest.m_box.Area();
  const std::int64_t restArea = regionPixels - boxArea;
  const double restShare =
      restArea > 0 ? static_cast<double>(ink.ink - under) / static_cast<double>(restArea) : 1;
  return fill > kSolidFill && restShare < kMaxRestInkShare && restArea > boxArea;
}

bool IsPicture(const ProfileLine& line, Range clamped, const LabelMap& window, int unit) {
  InkPieces ink;
  ink.ink = std::ranges::count(window.Bytes(), kLabelForeground);
  ink.inkShare = static_cast<double>(ink.ink) / window.Bounds().Area();
  const double lengthPercent = static_cast<double>(line.bins.Length()) / unit * 100 + 0.5;
  if (Truncate(lengthPercent) < kThinLinePercentInch && ink.inkShare >= kWellInkedShare) {
    return false;
  }
  ink.pieces = TraceRegions(window);
  if (ink.pieces.empty()) return false;
  const ShapeRecord& largest = ink.pieces[LargestRegion(ink.pieces)];
  const int expected = ExpectedPieces(clamped, window.Extent());
  if (IsTooSparse(ink, largest, expected, window, line.horizontal, unit)) return true;
  return std::ssize(ink.pieces) > expected && IsSolidBlot(ink, largest, window, line.regionPixels);
}

}  // namespace

std::optional<double> ScanPeakThresholds(std::span<const double> smoothed, int minWidth,
                                         double limit, Resolution resolution) {
  const int stepCount = RoundHalfAway(limit / kFloorStep);
  const int n = static_cast<int>(smoothed.size());
  const int slots = minWidth > 0 ? n / minWidth : 0;
  if (stepCount < 2 || slots < 1) return std::nullopt;

  std::vector<FloorStep> steps(stepCount);
  WidthExtremes widths;
  double floor = 0;
  for (FloorStep& step : steps) {
    floor += kFloorStep;
    std::vector<Range> lines =
        ScanPeakRegions(smoothed, {.range = {0, n}, .minWidth = minWidth, .floor = floor});
    if (!lines.empty()) widths = {lines.front().Length(), lines.front().Length()};
    for (const Range& peak : lines) {
      widths.widest = std::max(widths.widest, peak.Length());
      widths.narrowest = std::min(widths.narrowest, peak.Length());
    }
    if (std::ssize(lines) > slots) lines.resize(slots);
    step = JudgeStep(lines, widths, resolution);
  }
  const std::optional<int> chosen = ChooseStep(steps);
  if (!chosen) return std::nullopt;
  return (*chosen + 1) * kFloorStep;
}

bool MeasureProfileRuns(const ProfileLine& line, std::span<const double> ratios,
                        const LabelMap& window, int unit) {
  const int inch = std::max(1, unit);
  const double squareInches = line.regionPixels / (static_cast<double>(inch) * inch);
  const Range clamped{std::max(0, line.bins.start),
                      std::min(line.bins.end, static_cast<int>(ratios.size()))};
  if (squareInches >= kStripeTestMinSquareInches && IsStripePattern(ratios, clamped)) return true;
  if (line.lineIndex != 0 && !line.wide) return false;
  if (window.Width() <= 0 || window.Height() <= 0) return false;
  return IsPicture(line, clamped, window, inch);
}

}  // namespace vesparol::zoning
