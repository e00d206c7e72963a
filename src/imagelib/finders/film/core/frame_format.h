// The picture area of 35 mm film, 35 x 23.333333 mm, which is all that the film finders look for.

#pragma once

#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

inline constexpr double kFrameLongInches = 35 / 25.4;
inline constexpr double kFrameShortInches = 0.918635157480315;
inline constexpr double kFrameMiddleInches = 1.1482939566929133;

// In pixels.
struct FrameFormat {
  int longSide = 0;
  int shortSide = 0;
  int middle = 0;  // Halfway between the two.

  static FrameFormat At(int dpi) {
    return {RoundHalfAway(dpi * kFrameLongInches), RoundHalfAway(dpi * kFrameShortInches),
            RoundHalfAway(dpi * kFrameMiddleInches)};
  }

  std::int64_t Area() const { return std::int64_t{longSide} * shortSide; }
  int SixthOfArea() const { return RoundHalfAway(longSide * 0.16666666666666666 * shortSide); }
};

}  // namespace vesparol::imagelib
