// Pixel counts as areas on the page.

#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"

namespace vesparol::imagelib {

// 0 without a resolution.
inline double ToSquareInches(std::int64_t pixels, int dpi) {
  return dpi > 0 ? Share(pixels, std::int64_t{dpi} * dpi) : 0.0;
}

// The way back, for a limit: rounded, and never less than one pixel.
inline int AreaInPixels(double squareInches, int dpi) {
  return std::max(RoundHalfAway(dpi * squareInches * dpi), 1);
}

// Drops the shapes that are too small to be even a full stop.
inline void RemoveDust(std::vector<ShapeRecord>& shapes, int dpi) {
  constexpr double kLeastSquareInches = 0.0009;
  if (dpi <= 0) return;
  const int leastArea = RoundHalfAway(static_cast<double>(dpi) * dpi * kLeastSquareInches);
  std::erase_if(shapes, [=](const ShapeRecord& shape) { return shape.m_area < leastArea; });
}

}  // namespace vesparol::imagelib
