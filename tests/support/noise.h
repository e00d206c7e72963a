// Seeded random numbers that are the same on every platform, as the standard distributions are not.

#pragma once

#include <cstdint>
#include <random>

namespace vesparol::test {

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : m_engine(seed) {}

  // Both ends included.
  int Between(int low, int high) {
    return low + static_cast<int>(m_engine() % static_cast<std::uint32_t>(high - low + 1));
  }
  bool Chance(int percent) { return Between(0, 99) < percent; }

 private:
  std::mt19937 m_engine;
};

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

}  // namespace vesparol::test
