// The quarter-degree bin of a direction given by its tangent, as the centroid skew counts it for
// every pair of components. The bin is the rounded arctangent over the bin width; a table of the
// tangents where that value steps finds it without the arctangent, and gives the same bin.

#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "regiontoolkit/geometry.h"

namespace vesparol::zoning {

inline constexpr double kAngleBinRadians = 0.004363323129986111;  // A quarter of a degree.
inline constexpr int kMostAngleBins = 180;                        // 45 degrees.
// The bin of a level pair; pair bins run from 0 to twice this.
inline constexpr int kLevelPairBin = kMostAngleBins;
// Pairs whose steps are this small either way count as level.
inline constexpr double kAlignedMaxPixels = 1e-6;

// RoundHalfAway(atan(tangent) / kAngleBinRadians) worked out directly: the reference the table is
// made from and tested against.
int AngleBinOfTangentDirectly(double tangent);

// The table, built once. Loops over many pairs hold it and look their bins up inline.
class AngleBinTable {
 public:
  static const AngleBinTable& Get();

  // The bin of the formula, for a tangent from 0 to 1.
  int BinOf(double tangent) const {
    if (!(tangent >= 0 && tangent <= 1)) return AngleBinOfTangentDirectly(tangent);
    const std::uint8_t cell = m_cells[static_cast<int>(tangent * kIndexCells)];
    return cell != kNearStep ? cell : BinNearStep(tangent);
  }

  // The folded direction of the line through two points, from 0 to 2 kLevelPairBin. A pair along
  // the rows (|dy| <= |dx|) turns the way its signs say, one across them the other way: a pair
  // along the rows whose steps have one sign, or one across them whose steps have opposite signs,
  // lies above the level bin. Every pair of a page passes here, so the shorter step over the
  // longer and the side of the level bin are chosen without a branch.
  int PairBin(RealPoint from, RealPoint to) const {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double spanX = std::abs(dx);
    const double spanY = std::abs(dy);
    if (spanX < kAlignedMaxPixels || spanY < kAlignedMaxPixels) return kLevelPairBin;
    // spanY / spanX along the rows, spanX / spanY across them: the minimum and maximum pick the
    // same spans, a span that is not a number included, and compile to single instructions.
    const int offset = BinOf(std::min(spanX, spanY) / std::max(spanY, spanX));
    const bool alongRows = spanY <= spanX;
    const bool above = ((dx > 0) == (dy > 0)) == alongRows;
    return kLevelPairBin + (2 * static_cast<int>(above) - 1) * offset;
  }

 private:
  // A power of two, so that scaling a tangent to its cell is exact; cells a hundred times
  // narrower than the narrowest bin, so that about one tangent in a hundred lands near a step.
  static constexpr int kIndexCells = 16384;
  // Marks a cell that holds a step or lies within a hair of one. Any other cell holds the number
  // of steps at or below its start, which is the bin of every tangent in it.
  static constexpr std::uint8_t kNearStep = 0xFF;
  static_assert(kMostAngleBins < kNearStep, "a cell's step count never reads as the mark");

  AngleBinTable();
  int BinNearStep(double tangent) const;

  std::array<double, kMostAngleBins> m_steps{};  // m_steps[k]: the least tangent of bin k + 1.
  std::array<std::uint8_t, kIndexCells + 1> m_cells{};
};

inline int AngleBinOfTangent(double tangent) { return AngleBinTable::Get().BinOf(tangent); }

}  // namespace vesparol::zoning
