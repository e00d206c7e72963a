// Random pairs of centroids for the direction tables' tests.
#pragma once

#include "regiontoolkit/geometry.h"
#include "support/noise.h"

namespace vesparol::test {

// A coordinate of a centroid within about `reach` pixels of the origin: whole pixels, halves, fine
// fractions, and steps of a millionth of a pixel about the level limit of a pair's direction.
inline double CentroidCoordinate(Noise& noise, int reach) {
  switch (noise.Between(0, 3)) {
    case 0:
      return noise.Between(-reach, reach);
    case 1:
      return noise.Between(-2 * reach, 2 * reach) / 2.0;
    case 2:
      return noise.Between(-100000, 100000) / static_cast<double>(noise.Between(1, 997));
    default:
      return noise.Between(-2, 2) * 1e-6 * noise.Between(0, 3) / 2;
  }
}

struct CentroidPair {
  RealPoint from;
  RealPoint to;
};

// Two centroids within about `reach` pixels; one pair in ten lies on a diagonal exactly.
inline CentroidPair RandomCentroidPair(Noise& noise, int reach) {
  const RealPoint from{CentroidCoordinate(noise, reach), CentroidCoordinate(noise, reach)};
  RealPoint to{CentroidCoordinate(noise, reach), CentroidCoordinate(noise, reach)};
  if (noise.Chance(10)) {
    const double step = to.x - from.x;
    to.y = from.y + (noise.Chance(50) ? step : -step);
  }
  return {from, to};
}

}  // namespace vesparol::test
