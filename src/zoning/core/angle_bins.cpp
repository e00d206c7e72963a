// The rounded arctangent is a step function of the tangent, so its bin is the number of steps at
// or below the tangent. The steps are found once, by bisecting the doubles between 0 and 1 with
// the direct formula itself, and a coarse index over the tangent (a power of two, so that scaling
// is exact) starts the count within one step of the answer.
//
// Near a step the bisection and the formula could part over a last bit, so a tangent within a hair
// of a step takes the direct formula, which makes the table give exactly the formula's bins.

#include "zoning/core/angle_bins.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "regiontoolkit/arctangent.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::zoning {
namespace {

constexpr int kIndexCells = 4096;
// Far wider than the arctangent's error, far narrower than a bin.
constexpr double kStepMargin = 1e-9;

struct AngleBinTable {
  std::array<double, kMostAngleBins> steps{};  // steps[k]: the least tangent of bin k + 1.
  std::array<int, kIndexCells + 1> stepsBelow{};

  AngleBinTable() {
    for (int k = 0; k < kMostAngleBins; ++k) steps[k] = LeastTangentOfBin(k + 1);
    int count = 0;
    for (int cell = 0; cell <= kIndexCells; ++cell) {
      const double start = static_cast<double>(cell) / kIndexCells;
      while (count < kMostAngleBins && steps[count] <= start) ++count;
      stepsBelow[cell] = count;
    }
  }

  // Non-negative doubles order as their bit patterns do.
  static double LeastTangentOfBin(int bin) {
    std::uint64_t below = std::bit_cast<std::uint64_t>(0.0);
    std::uint64_t atOrAbove = std::bit_cast<std::uint64_t>(1.0);
    while (atOrAbove - below > 1) {
      const std::uint64_t middle = below + (atOrAbove - below) / 2;
      if (AngleBinOfTangentDirectly(std::bit_cast<double>(middle)) >= bin) {
        atOrAbove = middle;
      } else {
        below = middle;
      }
    }
    return std::bit_cast<double>(atOrAbove);
  }
};

const AngleBinTable& Table() {
  static const AngleBinTable table;
  return table;
}

bool NearStep(double tangent, double step) {
  return std::abs(tangent - step) <= kStepMargin * step;
}

}  // namespace

int AngleBinOfTangentDirectly(double tangent) {
  return RoundHalfAway(Arctangent(tangent) / kAngleBinRadians);
}

int AngleBinOfTangent(double tangent) {
  if (!(tangent >= 0 && tangent <= 1)) return AngleBinOfTangentDirectly(tangent);
  const AngleBinTable& table = Table();
  int bin = table.stepsBelow[static_cast<int>(tangent * kIndexCells)];
  while (bin < kMostAngleBins && table.steps[bin] <= tangent) ++bin;
  if ((bin > 0 && NearStep(tangent, table.steps[bin - 1])) ||
      (bin < kMostAngleBins && NearStep(tangent, table.steps[bin]))) {
    return AngleBinOfTangentDirectly(tangent);
  }
  return bin;
}

}  // namespace vesparol::zoning
