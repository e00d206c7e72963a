// Where the rounded arctangent of a tangent from 0 to 1 steps from one bin to the next. The bin
// never falls as the tangent grows, so each step is the least double that reaches its bin, found
// from the tangent of the bin's lower edge, which lies within a few doubles of it. A tangent within
// a hair of a step is left to the formula itself, since a search and an arctangent rounded the
// other way could part over a last bit there.

#pragma once

#include <cmath>

#include "regiontoolkit/least_double.h"

namespace vesparol {

// Far wider than the arctangent's error, far narrower than a bin.
constexpr double kTangentStepMargin = 1e-9;

inline bool NearTangentStep(double tangent, double step) {
  return std::abs(tangent - step) <= kTangentStepMargin * step;
}

// `binOf` rounds a tangent's arctangent to bins `binRadians` wide; the least tangent in (0, 1]
// whose bin is `bin` or more.
template <typename BinOf>
double LeastTangentOfBin(BinOf binOf, int bin, double binRadians) {
  return LeastDoubleWhere([&binOf, bin](double tangent) { return binOf(tangent) >= bin; }, 0.0,
                          std::tan((bin - 0.5) * binRadians), 1.0);
}

}  // namespace vesparol
