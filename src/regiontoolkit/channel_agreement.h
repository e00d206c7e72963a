// Gray runs of a colour image. A gray pixel has equal channels, and a gray page expanded to three
// planes has nothing else, so a measure that counts pixels by their channels can take such a run
// whole; a run of colour fails the comparison within its first few pixels.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol {

// The three channels are equal over pixels [run.start, run.end) of row y, which must lie inside
// the planes; an empty run agrees.
inline bool ChannelsAgree(const std::array<ByteMap, 3>& planes, int y, Range run) {
  if (run.IsEmpty()) return true;
  const std::span<const std::uint8_t> red = planes[0].Row(y, run);
  return std::equal(red.begin(), red.end(), planes[1].Row(y, run).begin()) &&
         std::equal(red.begin(), red.end(), planes[2].Row(y, run).begin());
}

}  // namespace vesparol
