// Random colour planes for comparing the fast pixel counters with their plain form: rows of
// independent channels, gray rows, and gray rows with a few coloured pixels, with every byte
// value and the extremes often.

#pragma once

#include <array>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "support/noise.h"

namespace vesparol::zoning::test {

inline int RandomByte(vesparol::test::Noise& noise) {
  if (noise.Chance(10)) return noise.Chance(50) ? 0 : 255;
  return noise.Between(0, 255);
}

inline std::array<ByteMap, 3> RandomPlanes(Size size, vesparol::test::Noise& noise) {
  std::array<ByteMap, 3> planes{ByteMap(size, 0), ByteMap(size, 0), ByteMap(size, 0)};
  for (int y = 0; y < size.height; ++y) {
    const int kind = noise.Between(0, 2);
    for (int x = 0; x < size.width; ++x) {
      const int gray = RandomByte(noise);
      const bool coloured = kind == 0 || (kind == 2 && noise.Chance(5));
      for (ByteMap& plane : planes) plane.At(x, y) = coloured ? RandomByte(noise) : gray;
    }
  }
  return planes;
}

// Anywhere in [0, width], empty at times.
inline Range RandomRun(int width, vesparol::test::Noise& noise) {
  const int start = noise.Between(0, width);
  return {start, noise.Between(start, width)};
}

}  // namespace vesparol::zoning::test
