// Conversions for numbers that come from the host or its configuration, and so can be anything.

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace vesparol {

inline int SaturateToInt(std::int64_t value) {
  using Limits = std::numeric_limits<int>;
  return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

// Truncates toward zero; NaN gives 0.
inline int SaturateToInt(double value) {
  using Limits = std::numeric_limits<int>;
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

}  // namespace vesparol
