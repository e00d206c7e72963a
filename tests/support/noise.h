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

}  // namespace vesparol::test
