// The sums are whole numbers, and exact while they stay below 2^53: for gray levels, that is more
// pixels than any image has. The order in which values are added therefore never matters.

#include "services/running_stats.h"

#include <algorithm>
#include <cmath>

namespace vesparol {

RunningStats RunningStats::OfSums(std::int64_t count, std::int64_t sum, std::int64_t sumOfSquares) {
  RunningStats stats;
  stats.m_count = static_cast<double>(count);
  stats.m_sum = static_cast<double>(sum);
  stats.m_sumOfSquares = static_cast<double>(sumOfSquares);
  return stats;
}

void RunningStats::Add(const RunningStats& other) {
  m_count += other.m_count;
  m_sum += other.m_sum;
  m_sumOfSquares += other.m_sumOfSquares;
}

void RunningStats::Add(int value, int count) {
  const double total = static_cast<double>(value) * count;
  m_count += count;
  m_sum += total;
  m_sumOfSquares += total * value;
}

double RunningStats::Mean() const { return m_count == 0 ? 0 : m_sum / m_count; }

double RunningStats::StdDev() const {
  if (m_count <= 1) return 0;
  // The square of the sum is rounded, which for a large flat area can leave this just below 0.
  const double squaredDeviations = m_sumOfSquares - m_sum * m_sum / m_count;
  return std::sqrt(std::max(squaredDeviations, 0.0) / (m_count - 1));
}

}  // namespace vesparol
