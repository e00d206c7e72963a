/*
 * Turns raw class evidence into shares that sum to 1, through one helper that drops traces before
 * scaling, so the cutoff applies to the unscaled values.
 */
#include "zoning/core/class_scores.h"

#include <algorithm>
#include <numeric>

namespace vesparol::zoning {
namespace {

constexpr double kLeastScore = 0.000001;  // Anything less is no evidence.

// Drops what is below the least score and returns the sum of the rest.
double DropTraces(std::span<double> scores) {
  double sum = 0;
  for (double& score : scores) {
    if (score < kLeastScore) score = 0;
    sum += score;
  }
  return sum;
}

void Normalize(std::span<double> scores) {
  const double sum = DropTraces(scores);
  // One surviving score is enough to pass, so the division never meets a zero sum.
  if (sum >= kLeastScore) {
    const double scale = 1.0 / sum;
    for (double& score : scores) score *= scale;
  } else {
    std::fill(scores.begin(), scores.end(), 1.0 / static_cast<double>(scores.size()));
  }
}

}  // namespace

void ClassScores::Clear() {
  byClass.fill(0);
  spare = 0;
}

void ClassScores::Normalize() {
  std::array<double, kClassCount + 1> slots{};
  std::copy(byClass.begin(), byClass.end(), slots.begin());
  slots.back() = spare;
  // Inside the class the plain name would find only the member, which takes no arguments.
  zoning::Normalize(slots);
  std::copy(slots.begin(), slots.end() - 1, byClass.begin());
  spare = slots.back();
}

void NormalizeClassScores(std::span<double, kClassCount> scores) { Normalize(scores); }

void BoostClassScore(ClassScores& scores, double confidence, RegionClass type) {
  const double sum = std::accumulate(scores.byClass.begin(), scores.byClass.end(), 0.0);
  const double highest =
      std::max(0.0, *std::max_element(scores.byClass.begin(), scores.byClass.end()));
  // With scores 0.5, 0.3 and 0.2, boosting the second at 0.5 gives 1 * 0.5 + 0.5 = 1, then 1 / 1.7
  // or about 0.59.
  scores[type] = sum > kLeastScore ? sum * confidence + highest : confidence;
  // The spare slot keeps its value.
  NormalizeClassScores(scores.byClass);
}

}  // namespace vesparol::zoning
