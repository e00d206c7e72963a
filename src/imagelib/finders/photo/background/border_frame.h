// Whatever lies on the glass, most of a wide frame along the image's border is bare bed.

#pragma once

#include <algorithm>
#include <array>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

// From where to where the frame lies, counted inwards from either end of an axis.
inline Range FrameDepths(int imageSide, int dpi) {
  constexpr double kRimInches = 0.0625;  // The scanner's own frame may show here.
  constexpr double kOuterInches = 1.5;
  constexpr int kSmallImageSideParts = 4;

  int end = std::max(Truncate(kOuterInches * dpi), 0);
  if (end >= imageSide) end = imageSide / kSmallImageSideParts;
  const int start = std::max(Truncate(kRimInches * dpi), 0);
  return {start < end ? start : 0, end};
}

// The frame's four bands: top, bottom, left and right. Each runs the image's whole length, so the
// corners, where the bed is surest to show, lie in two.
inline std::array<Box, 4> FrameBands(Size image, Resolution dpi) {
  const auto [width, height] = image;
  const Range across = FrameDepths(width, dpi.x);
  const Range down = FrameDepths(height, dpi.y);
  return {Box{0, width, down.start, down.end},
          Box{0, width, height - down.end, height - down.start},
          Box{across.start, across.end, 0, height},
          Box{width - across.end, width - across.start, 0, height}};
}

// How often binAt(x, y) gives each bin on the frame, whose corners count twice.
template <typename BinAt>
std::vector<int> BuildValueFrameHistogram(Size image, Resolution dpi, int binCount, BinAt binAt) {
  std::vector<int> counts(binCount);
  for (const Box band : FrameBands(image, dpi)) {
    for (int y = band.y0; y < band.y1; ++y) {
      for (int x = band.x0; x < band.x1; ++x) ++counts[binAt(x, y)];
    }
  }
  return counts;
}

}  // namespace vesparol::imagelib
