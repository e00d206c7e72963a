// Mean and deviation of a stream of integers, from three sums.

#pragma once

#include <cstdint>

namespace vesparol {

class RunningStats {
 public:
  // Of values whose count, sum and sum of squares these are.
  static RunningStats OfSums(std::int64_t count, std::int64_t sum, std::int64_t sumOfSquares);

  void Add(int value, int count = 1);
  void Add(const RunningStats& other);

  double Count() const { return m_count; }
  double Mean() const;    // 0 without values.
  double StdDev() const;  // The sample deviation; 0 with fewer than two values.

 private:
  double m_count = 0;
  double m_sum = 0;
  double m_sumOfSquares = 0;
};

}  // namespace vesparol
