// Lines of text are equally high and equally spaced. The level is raised in small steps, and each
// step is scored by how many runs it leaves and how regular they are: a level that is too low lets
// dirt in, one that is too high drops the short lines. A best level at either end of the sweep is
// not trusted, since the sweep has then not seen it get worse.

#include "imagelib/legacy/profiles/peak_level.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "imagelib/legacy/profiles/peak_scan.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLevelStep = 0.01;
constexpr double kNearBestShareOfScore = 0.99;

// A spread is (largest - smallest) / largest.
constexpr double kMaxWidthSpread = 0.27;
constexpr int kTellingWidthDifferenceLines = 5;
constexpr double kMaxPitchSpread = 0.27;

// Runs as high as body text may be spaced less evenly, as paragraphs are.
constexpr double kMaxBodyTextPitchSpread = 0.4;
constexpr int kBodyTextMinRuns = 3;
constexpr int kBodyTextMinHundredthsOfInch = 6;
constexpr int kBodyTextMaxHundredthsOfInch = 17;

// A level whose runs could be text.
struct UsableLevel {
  int step = 0;  // From 1.
  int runCount = 0;
  double score = 0;
};

double Spread(int smallest, int largest) { return Share(largest - smallest, largest); }

// Of the distances from start to start and from end to end.
double PitchSpread(std::span<const Range> runs) {
  int smallest = std::numeric_limits<int>::max();
  int largest = 0;
  for (std::size_t i = 1; i < runs.size(); ++i) {
    for (const int pitch : {runs[i].start - runs[i - 1].start, runs[i].end - runs[i - 1].end}) {
      smallest = std::min(smallest, pitch);
      largest = std::max(largest, pitch);
    }
  }
  return Spread(smallest, largest);
}

bool IsBodyText(const PeakRuns& runs, Resolution dpi) {
  if (runs.count < kBodyTextMinRuns || dpi.x <= 0 || dpi.y <= 0) return false;
  const double pixelsPerInch = (static_cast<double>(dpi.x) + dpi.y) / 2.0;
  const int hundredths = Truncate(runs.meanWidth / pixelsPerInch * 100.0);
  return hundredths >= kBodyTextMinHundredthsOfInch && hundredths <= kBodyTextMaxHundredthsOfInch;
}

// Nothing for runs that are too irregular to be text.
std::optional<double> ScoreRegularity(std::span<const Range> runs, const PeakRuns& widths,
                                      Resolution dpi) {
  const double widthSpread = Spread(widths.narrowest, widths.widest);
  if (widthSpread > kMaxWidthSpread &&
      widths.widest - widths.narrowest >= kTellingWidthDifferenceLines) {
    return std::nullopt;
  }
  if (runs.size() < 2) return 1 - widthSpread;

  const double pitchSpread = PitchSpread(runs);
  if (pitchSpread > (IsBodyText(widths, dpi) ? kMaxBodyTextPitchSpread : kMaxPitchSpread)) {
    return std::nullopt;
  }
  return widths.count * (1 - widthSpread) * (1 - pitchSpread);
}

std::vector<UsableLevel> SweepLevels(std::span<const double> signal, int minWidth, int stepCount,
                                     Resolution dpi) {
  std::vector<UsableLevel> usable;
  PeakRunSearch search{.range = {0, static_cast<int>(signal.size())}, .minWidth = minWidth};
  PeakRuns widths;  // A level without runs is judged by the last one that had some.
  for (int step = 1; step <= stepCount; ++step) {
    search.minLevel += kLevelStep;
    const std::vector<Range> runs = FindPeakRuns(signal, search);
    if (!runs.empty()) widths = SummarisePeakRuns(runs);
    if (const std::optional<double> score = ScoreRegularity(runs, widths, dpi)) {
      usable.push_back({step, static_cast<int>(runs.size()), *score});
    }
  }
  return usable;
}

// The highest level with the most runs and a near-best score; failing that, with one of the two.
std::optional<int> ChooseStep(std::span<const UsableLevel> levels, int stepCount) {
  if (levels.empty()) return std::nullopt;
  const int mostRuns = std::ranges::max(levels, {}, &UsableLevel::runCount).runCount;
  const double bestScore = std::ranges::max(levels, {}, &UsableLevel::score).score;

  int withBoth = kNone;
  int withMostRuns = kNone;
  int withNearBestScore = kNone;
  for (const UsableLevel& level : levels) {
    const bool hasMostRuns = level.runCount == mostRuns;
    const bool isNearBest = level.score >= kNearBestShareOfScore * bestScore;
    if (hasMostRuns && isNearBest) withBoth = level.step;
    if (hasMostRuns) withMostRuns = level.step;
    if (isNearBest) withNearBestScore = level.step;
  }
  for (const int step : {withBoth, withMostRuns, withNearBestScore}) {
    if (step > 1 && step < stepCount) return step;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> ScanPeakThresholds(std::span<const double> signal, int minWidth,
                                         double topLevel, Resolution dpi) {
  if (minWidth < 1 || std::ssize(signal) < minWidth) return std::nullopt;
  const int stepCount = RoundHalfAway(topLevel / kLevelStep);
  const std::optional<int> step =
      ChooseStep(SweepLevels(signal, minWidth, stepCount, dpi), stepCount);
  if (!step) return std::nullopt;
  return *step * kLevelStep;
}

}  // namespace vesparol::imagelib
