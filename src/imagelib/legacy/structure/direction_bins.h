// The quarter-degree bin of the direction between two word centroids, folded into 45 degrees
// either way, as the page skew votes it for every pair of words. The bin is the rounded arctangent
// of the shorter step over the longer; the tangents where that value steps, indexed by cells of
// the tangent, find it with a comparison or two instead of the arctangent, and give the same bin.

#pragma once

#include <array>
#include <cstdint>

#include "regiontoolkit/geometry.h"

namespace vesparol::imagelib {

inline constexpr double kDirectionBinRadians = 0.004363323129986111;  // A quarter of a degree.
inline constexpr int kLevelDirectionBin = 180;                        // 45 degrees above 0.
inline constexpr int kDirectionBinCount = 2 * kLevelDirectionBin + 1;
// Pairs whose steps are this small either way count as level.
inline constexpr double kAlignedDirectionMaxPixels = 1e-6;

// The bin worked out with an arctangent for the pair: the reference the steps are found with and
// tested against.
int DirectionBinDirectly(RealPoint from, RealPoint to);

// Holds the steps for a pass over many pairs.
class DirectionBins {
 public:
  DirectionBins();

  // The bin of DirectionBinDirectly, from 0 to 2 kLevelDirectionBin.
  int Of(RealPoint from, RealPoint to) const;

 private:
  int OffsetOf(double tangent) const;

  // A power of two, so that scaling a tangent to its cell is exact; a cell is narrower than a bin,
  // so that at most one step lies in it.
  static constexpr int kIndexCells = 1024;

  // m_steps[k]: the least tangent of offset k + 1.
  std::array<double, kLevelDirectionBin> m_steps{};
  std::array<std::uint8_t, kIndexCells + 1> m_stepsAtCellStart{};
};

}  // namespace vesparol::imagelib
