// One line of a projection profile: what a straight line through a shape meets.

#pragma once

#include <cstdint>
#include <span>

namespace vesparol {

struct ProfileBin {
  int shapeCount = 0;    // Pixels that are not background.
  int darkCount = 0;     // Those of them that are foreground.
  double darkShare = 0;  // darkCount / shapeCount; 0 on a line that misses the shape.
};

// Totals over a stretch of a profile; 64-bit because a whole image may add up.
inline std::int64_t SumShapeCounts(std::span<const ProfileBin> bins) {
  std::int64_t sum = 0;
  for (const ProfileBin& bin : bins) sum += bin.shapeCount;
  return sum;
}

inline std::int64_t SumDarkCounts(std::span<const ProfileBin> bins) {
  std::int64_t sum = 0;
  for (const ProfileBin& bin : bins) sum += bin.darkCount;
  return sum;
}

// The dark share of the whole stretch; 0 without shape pixels.
inline double DarkShareOfProfile(std::span<const ProfileBin> bins) {
  const std::int64_t shape = SumShapeCounts(bins);
  return shape > 0 ? static_cast<double>(SumDarkCounts(bins)) / static_cast<double>(shape) : 0.0;
}

}  // namespace vesparol
