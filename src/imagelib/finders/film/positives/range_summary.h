// What the extents of a strip's frames amount to. There must be at least one.

#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

inline double MeanLength(std::span<const Range> ranges) {
  std::int64_t sum = 0;
  for (const Range& range : ranges) sum += range.Length();
  return Share(sum, std::ssize(ranges));
}

// From the first start to the last end.
inline Range Hull(std::span<const Range> ranges) {
  return {std::ranges::min(ranges, {}, &Range::start).start,
          std::ranges::max(ranges, {}, &Range::end).end};
}

}  // namespace vesparol::imagelib
