// One line of a projection profile: what a straight line through a shape meets.

#pragma once

namespace vesparol {

struct ProfileBin {
  int shapeCount = 0;    // Pixels that are not background.
  int darkCount = 0;     // Those of them that are foreground.
  double darkShare = 0;  // darkCount / shapeCount; 0 on a line that misses the shape.
};

}  // namespace vesparol
