// The rounded arctangent is a step function of the tangent, so its bin is the number of steps at
// or below the tangent. The steps are found once, by bisecting the doubles around each with the
// direct formula itself, and an index over the tangent gives the count at the start of each
// cell. Most cells hold no step, nor lie within a hair of one, and their count is the bin of every
// tangent in them; only in the few others is the count carried on over the steps.
//
// Near a step the bisection and the formula could part over a last bit, so a tangent within a hair
// of a step takes the direct formula, which makes the table give exactly the formula's bins.

#include "zoning/core/angle_bins.h"

#include <algorithm>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tangent_steps.h"

namespace vesparol::zoning {
int AngleBinOfTangentDirectly(double tangent) {
  return RoundHalfAway(Arctangent(tangent) / kAngleBinRadians);
}

const AngleBinTable& AngleBinTable::Get() {
  static const AngleBinTable table;
  return table;
}

// A tangent anywhere in [start, end) is more than a hair from every step when the last step at or
// below the start lies a hair below it and the next lies a hair beyond the end; steps are at most
// 1, so a hair of kTangentStepMargin bounds the relative one of NearTangentStep.
AngleBinTable::AngleBinTable() {
  for (int k = 0; k < kMostAngleBins; ++k)
    m_steps[k] = LeastTangentOfBin(AngleBinOfTangentDirectly, k + 1, kAngleBinRadians);
  int count = 0;
  for (int cell = 0; cell <= kIndexCells; ++cell) {
    const double start = static_cast<double>(cell) / kIndexCells;
    const double end = static_cast<double>(cell + 1) / kIndexCells;
    while (count < kMostAngleBins && m_steps[count] <= start) ++count;
    const bool nearStep = (count > 0 && NearTangentStep(start, m_steps[count - 1])) ||
                          (count < kMostAngleBins && m_steps[count] - kTangentStepMargin <= end);
    m_cells[cell] = nearStep ? kNearStep : static_cast<std::uint8_t>(count);
  }
}

int AngleBinTable::BinNearStep(double tangent) const {
  const int bin = static_cast<int>(std::ranges::upper_bound(m_steps, tangent) - m_steps.begin());
  if ((bin > 0 && NearTangentStep(tangent, m_steps[bin - 1])) ||
      (bin < kMostAngleBins && NearTangentStep(tangent, m_steps[bin]))) {
    return AngleBinOfTangentDirectly(tangent);
  }
  return bin;
}

}  // namespace vesparol::zoning
