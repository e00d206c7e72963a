// The evidence a region carries for each class, and how it is weighed.

#pragma once

#include <array>
#include <span>

#include "zoning/core/region_class.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// One score for each class, indexed by its code, and a spare slot that is cleared, copied and
// normalised with them but never set on its own.
struct ClassScores {
  std::array<double, kClassCount> byClass{};
  double spare = 0;

  double& operator[](RegionClass type) { return byClass[static_cast<int>(type)]; }
  double operator[](RegionClass type) const { return byClass[static_cast<int>(type)]; }

  void Clear();
  // All twelve slots: they sum to 1 afterwards, or each holds 1/12 when there was no evidence.
  void Normalize();
};

// Scores below a millionth are dropped; the rest sum to 1, or each of the eleven holds 1/11 when
// nothing is left.
void NormalizeClassScores(std::span<double, kClassCount> scores);

// Raises one class above every other by `confidence` of the total evidence, then normalises.
// Any confidence above 0 leaves that class the strict maximum.
void BoostClassScore(ClassScores& scores, double confidence, RegionClass type);

}  // namespace vesparol::zoning
