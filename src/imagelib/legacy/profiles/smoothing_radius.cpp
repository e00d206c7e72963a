// Too little smoothing splits a line of text at its thin middle, too much runs two lines together.
// Either shows as runs of unlike width, so the radius to take is the largest one that gives even
// runs without losing any.

#include "imagelib/legacy/profiles/smoothing_radius.h"

#include <algorithm>

#include "imagelib/legacy/profiles/peak_scan.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kMinRunLines = 2;
constexpr double kEvenMinShareOfWidest = 0.6;
constexpr int kRadiiPerWidestRun = 6;

PeakRuns RunsAtRadius(std::span<const double> signal, int radius) {
  return SummarisePeakRuns(FindPeakRuns(SmoothProfile(signal, radius),
                                        {.range = {0, static_cast<int>(signal.size())},
                                         .minLevel = kClearPeakShare,
                                         .minWidth = std::max(kMinRunLines, 2 * radius)}));
}

bool AreEven(const PeakRuns& runs) {
  return runs.narrowest >= RoundHalfAway(kEvenMinShareOfWidest * runs.widest);
}

}  // namespace

int ChooseSmoothingRadius(std::span<const double> signal, int baseRadius) {
  if (baseRadius < 1 || signal.empty()) return baseRadius;

  int bestRadius = baseRadius;
  int bestCount = 0;
  PeakRuns runs;
  for (int radius = 0; radius <= baseRadius; ++radius) {
    runs = RunsAtRadius(signal, radius);
    if (runs.count < bestCount || !AreEven(runs)) continue;
    if (radius == baseRadius) return radius;
    bestRadius = radius;
    bestCount = runs.count;
  }

  // The base radius suits body text. Large print may need one in proportion to its own height.
  const int largeRadius = runs.widest / kRadiiPerWidestRun;
  const bool worthTrying = largeRadius > bestRadius && runs.count > 1;
  return worthTrying && AreEven(RunsAtRadius(signal, largeRadius)) ? largeRadius : bestRadius;
}

}  // namespace vesparol::imagelib
