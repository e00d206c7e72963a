// When regions are merged, the merged text size is the mean of their measured sizes, each
// weighed by the region's area or parts. A size of 0 or below was never measured and carries no
// weight; when no weight is left, the size that was there stays.

#pragma once

#include "regiontoolkit/rounding.h"
#include "zoning/core/records.h"

namespace vesparol::zoning {

class TextSizeMean {
 public:
  void Add(int textSize, double weight) {
    if (textSize <= 0) return;
    m_weight += weight;
    m_weightedSum += textSize * weight;
  }

  int Mean(int kept) const {
    return m_weight > kLeastWeight ? RoundHalfAway(m_weightedSum / m_weight) : kept;
  }

 private:
  static constexpr double kLeastWeight = 1e-6;

  double m_weight = 0;
  double m_weightedSum = 0;
};

}  // namespace vesparol::zoning
