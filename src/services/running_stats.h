// Mean and deviation of a stream of integers, from three sums.

#pragma once

namespace vesparol {

class RunningStats {
 public:
  void Add(int value, int count = 1);

  double Count() const { return m_count; }
  double Mean() const;    // 0 without values.
  double StdDev() const;  // The sample deviation; 0 with fewer than two values.

 private:
  double m_count = 0;
  double m_sum = 0;
  double m_sumOfSquares = 0;
};

}  // namespace vesparol
