// The quarter-degree bin of a direction given by its tangent, as the centroid skew counts it for
// every pair of components. The bin is the rounded arctangent over the bin width; a table of the
// tangents where that value steps finds it without the arctangent, and gives the same bin.

#pragma once

#include <array>
#include <cstdint>

namespace vesparol::zoning {

inline constexpr double kAngleBinRadians = 0.004363323129986111;  // A quarter of a degree.
inline constexpr int kMostAngleBins = 180;                        // 45 degrees.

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
