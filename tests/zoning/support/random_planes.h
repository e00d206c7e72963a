// Random colour planes for comparing the fast pixel counters with their plain form: rows of
// independent channels, gray rows, gray rows with a few coloured pixels, and rows whose channels
// stray a little from a gray, with every byte value and the extremes often.

#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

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
    const int kind = noise.Between(0, 3);
    for (int x = 0; x < size.width; ++x) {
      const int gray = RandomByte(noise);
      const bool coloured = kind == 0 || (kind == 2 && noise.Chance(5));
      for (ByteMap& plane : planes) {
        const int strayed = std::clamp(gray + noise.Between(-6, 6), 0, 255);
        plane.At(x, y) = static_cast<std::uint8_t>(coloured    ? RandomByte(noise)
                                                   : kind == 3 ? strayed
                                                               : gray);
      }
    }
  }
  return planes;
}

// Rows of flat colour stretches, some of them gray, up to three blocks of sixteen long, where now
// and then one channel of one pixel is off by one or by anything: a counter that takes flat
// blocks whole must see a block that differs from its first pixel in one byte anywhere.
inline std::array<ByteMap, 3> FlatColourPlanes(Size size, vesparol::test::Noise& noise) {
  std::array<ByteMap, 3> planes{ByteMap(size, 0), ByteMap(size, 0), ByteMap(size, 0)};
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width;) {
      const int end = std::min(size.width, x + noise.Between(1, 48));
      const int gray = RandomByte(noise);
      const bool coloured = noise.Chance(80);
      for (ByteMap& plane : planes) {
        const int value = coloured ? RandomByte(noise) : gray;
        for (int i = x; i < end; ++i) plane.At(i, y) = static_cast<std::uint8_t>(value);
      }
      if (noise.Chance(40)) {
        std::uint8_t& odd = planes[noise.Between(0, 2)].At(noise.Between(x, end - 1), y);
        odd = static_cast<std::uint8_t>(noise.Chance(50) ? odd ^ 1 : RandomByte(noise));
      }
      x = end;
    }
  }
  return planes;
}

// Anywhere in [0, width], empty at times.
inline Range RandomRun(int width, vesparol::test::Noise& noise) {
  const int start = noise.Between(0, width);
  return {start, noise.Between(start, width)};
}

// Random planes of a random size with three random runs a row: addRun(planes, y, run) for each,
// then check(trial) after each set of planes.
template <typename AddRun, typename Check>
void ForRandomRuns(std::uint32_t seed, AddRun addRun, Check check) {
  vesparol::test::Noise noise(seed);
  for (int trial = 0; trial < 40; ++trial) {
    const Size size{noise.Between(1, 70), noise.Between(1, 6)};
    const std::array<ByteMap, 3> planes = RandomPlanes(size, noise);
    for (int y = 0; y < size.height; ++y) {
      for (int k = 0; k < 3; ++k) addRun(planes, y, RandomRun(size.width, noise));
    }
    check(trial);
  }
}

}  // namespace vesparol::zoning::test
