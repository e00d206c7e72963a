// How much gray levels vary, which is what tells a picture from the bare film around it.

#pragma once

#include <cmath>
#include <cstdint>

#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {

class LevelSpread {
 public:
  void Add(std::int64_t level, std::int64_t pixels = 1) {
    m_count += pixels;
    m_sum += pixels * level;
    m_sumOfSquares += pixels * level * level;
  }

  std::int64_t Count() const { return m_count; }

  // The root mean square distance from the level nearest to the mean; 0 without a pixel.
  double Deviation() const {
    const std::int64_t mean = RoundHalfAway(Share(m_sum, m_count));
    return std::sqrt(Share(m_sumOfSquares - 2 * mean * m_sum + m_count * mean * mean, m_count));
  }

 private:
  std::int64_t m_count = 0;
  std::int64_t m_sum = 0;
  std::int64_t m_sumOfSquares = 0;
};

}  // namespace vesparol::imagelib
