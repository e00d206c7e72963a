// The rounded arctangent of a tangent from 0 to 1 never falls as the tangent grows, so the bin's
// offset from level is the number of steps at or below the tangent. Each step is the least double
// that reaches its offset, found from the tangent of the offset's lower edge, which lies within a
// few doubles of it.
//
// A tangent within a hair of a step still takes the formula, so that the bins are the formula's
// even where an arctangent rounded the other way could part from the search.

#include "imagelib/legacy/structure/direction_bins.h"

#include <cmath>
#include <cstdint>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/tangent_steps.h"

namespace vesparol::imagelib {
namespace {

int OffsetOfTangentDirectly(double tangent) {
  return RoundHalfAway(Arctangent(tangent) * (1 / kDirectionBinRadians));
}

}  // namespace

// The tangent is at most 1 either way, so the bin exists.
int DirectionBinDirectly(RealPoint from, RealPoint to) {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  if (std::abs(dx) < kAlignedDirectionMaxPixels || std::abs(dy) < kAlignedDirectionMaxPixels) {
    return kLevelDirectionBin;
  }
  const double radians = std::abs(dy) > std::abs(dx) ? -Arctangent(dx / dy) : Arctangent(dy / dx);
  return RoundHalfAway(radians * (1 / kDirectionBinRadians)) + kLevelDirectionBin;
}

DirectionBins::DirectionBins() {
  for (int k = 0; k < kLevelDirectionBin; ++k)
    m_steps[k] = LeastTangentOfBin(OffsetOfTangentDirectly, k + 1, kDirectionBinRadians);
  int count = 0;
  for (int cell = 0; cell <= kIndexCells; ++cell) {
    const double start = static_cast<double>(cell) / kIndexCells;
    while (count < kLevelDirectionBin && m_steps[count] <= start) ++count;
    m_stepsAtCellStart[cell] = static_cast<std::uint8_t>(count);
  }
}

// The arctangent and the rounding are odd, so a pair's offset is that of its steps' magnitudes,
// turned the way the direct formula's quotient has it: up along the rows where the steps share a
// sign, down across them.
int DirectionBins::Of(RealPoint from, RealPoint to) const {
  const double dx = to.x - from.x;
  const double dy = to.y - from.y;
  const double spanX = std::abs(dx);
  const double spanY = std::abs(dy);
  if (spanX < kAlignedDirectionMaxPixels || spanY < kAlignedDirectionMaxPixels) {
    return kLevelDirectionBin;
  }
  const bool acrossRows = spanY > spanX;
  const double tangent = acrossRows ? spanX / spanY : spanY / spanX;
  if (!(tangent >= 0 && tangent <= 1)) return DirectionBinDirectly(from, to);
  const bool up = ((dx > 0) == (dy > 0)) != acrossRows;
  const int offset = OffsetOf(tangent);
  return kLevelDirectionBin + (up ? offset : -offset);
}

// The steps at or below the tangent: those at or below its cell's start, and any in the cell.
int DirectionBins::OffsetOf(double tangent) const {
  int offset = m_stepsAtCellStart[static_cast<int>(tangent * kIndexCells)];
  while (offset < kLevelDirectionBin && m_steps[offset] <= tangent) ++offset;
  if ((offset > 0 && NearTangentStep(tangent, m_steps[offset - 1])) ||
      (offset < kLevelDirectionBin && NearTangentStep(tangent, m_steps[offset]))) {
    return OffsetOfTangentDirectly(tangent);
  }
  return offset;
}

}  // namespace vesparol::imagelib
