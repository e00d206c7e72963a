// Too little smoothing splits a line of text at its thin middle, too much runs two lines together.
// Either shows as runs of unlike width, so the radius to take is the largest one that gives even
// runs without losing any.

#include "regiontoolkit/smoothing_radius.h"

#include <algorithm>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/peak_runs.h"
#include "regiontoolkit/rounding.h"

namespace vesparol {
namespace {

constexpr double kTrialMinLevel = 0.1;
constexpr int kMinRunLines = 2;
constexpr double kEvenMinShareOfWidest = 0.6;
constexpr int kRadiiPerWidestRun = 6;

// Widths in profile lines; both 0 when there is no run.
struct TrialRuns {
  int count = 0;
  int widest = 0;
  int narrowest = 0;

  bool AreEven() const { return narrowest >= RoundHalfAway(kEvenMinShareOfWidest * widest); }
};

TrialRuns RunsAtRadius(std::span<const double> signal, int radius, ProfileSmoothing smooth) {
  const std::vector<Range> runs =
      FindPeakRuns(smooth(signal, radius), {.range = {0, static_cast<int>(signal.size())},
                                            .minLevel = kTrialMinLevel,
                                            .minWidth = std::max(kMinRunLines, 2 * radius)});
  if (runs.empty()) return {};
  const auto [narrowest, widest] = std::ranges::minmax(runs, {}, &Range::Length);
  return {.count = static_cast<int>(runs.size()),
          .widest = widest.Length(),
          .narrowest = narrowest.Length()};
}

}  // namespace

int ChooseSmoothingRadius(std::span<const double> signal, int baseRadius, ProfileSmoothing smooth) {
  if (baseRadius < 1 || signal.empty()) return baseRadius;

  int bestRadius = baseRadius;
  int bestCount = 0;
  TrialRuns runs;
  for (int radius = 0; radius <= baseRadius; ++radius) {
    runs = RunsAtRadius(signal, radius, smooth);
    if (runs.count < bestCount || !runs.AreEven()) continue;
    if (radius == baseRadius) return radius;
    bestRadius = radius;
    bestCount = runs.count;
  }

  // The base radius suits body text. Large print may need one in proportion to its own height.
  const int largeRadius = runs.widest / kRadiiPerWidestRun;
  const bool worthTrying = largeRadius > bestRadius && runs.count > 1;
  return worthTrying && RunsAtRadius(signal, largeRadius, smooth).AreEven() ? largeRadius
                                                                            : bestRadius;
}

}  // namespace vesparol
