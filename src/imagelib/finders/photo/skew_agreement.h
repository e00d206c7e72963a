// One skew for the page, when both its words and its edges have given one.

#pragma once

#include <cmath>

#include "imagelib/finders/photo/core/angle_histogram.h"
#include "imagelib/finders/photo/core/skew_estimators.h"

namespace vesparol::imagelib {

// The more confident estimate wins, the first on a tie, and is the surer if the other agrees.
inline SkewEstimate CombineSkewEstimates(const SkewEstimate& first, const SkewEstimate& second) {
  SkewEstimate winner = second.confidence <= first.confidence ? first : second;
  if (std::abs(first.radians - second.radians) < kSkewToleranceRadians) {
    winner.confidence = 1.0 - (1.0 - first.confidence) * (1.0 - second.confidence);
  }
  return winner;
}

}  // namespace vesparol::imagelib
