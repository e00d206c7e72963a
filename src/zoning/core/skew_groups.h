// The groups of blobs that share a skew, and the two ways their angles are put together: a
// support-weighted mean, and a window of angles that takes the most support.

#pragma once

#include <cstdint>
#include <vector>

#include "zoning/core/records.h"

namespace vesparol::zoning {

// Each blob's group and depth in the container tree, and each group's angle and the support
// behind it. Groups are numbered from 0 in the order they were made; a blob of no group has
// kNone for both.
struct SkewGroups {
  std::vector<int> depth;
  std::vector<int> slot;
  std::vector<double> skew;
  std::vector<std::int64_t> support;
  int count = 0;

  explicit SkewGroups(int blobCount)
      : depth(blobCount, kNone),
        slot(blobCount, kNone),
        skew(blobCount, 0.0),
        support(blobCount, 0) {}
};

inline constexpr double kWindowAnchorShift = 1e-6;

// Inclusive at both ends, anchored just below the angle that opens it.
struct AngleWindow {
  double low = 0;
  double high = 0;

  static AngleWindow From(double anchor, double width) {
    return {anchor - kWindowAnchorShift, anchor - kWindowAnchorShift + width};
  }
  bool Holds(double angle) const { return angle >= low && angle <= high; }
};

// A support-weighted mean of angles.
struct WeightedAngle {
  std::int64_t support = 0;
  double weighted = 0;

  void Add(std::int64_t weight, double angle) {
    support += weight;
    weighted += static_cast<double>(weight) * angle;
  }
  double Mean() const { return support > 0 ? weighted / static_cast<double>(support) : 0.0; }
};

}  // namespace vesparol::zoning
