// How lengths, levels and coordinates that were worked out as reals become integers.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vesparol {

// Toward zero, for a value that may be huge (it saturates) or NaN (it gives 0).
inline int Truncate(double value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

inline int RoundHalfAway(double value) { return Truncate(value > 0 ? value + 0.5 : value - 0.5); }

// The real quotient of two counts; 0 unless `whole` is positive.
inline double Share(std::int64_t part, std::int64_t whole) {
  return whole > 0 ? static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

}  // namespace vesparol
