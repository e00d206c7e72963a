// A pixel as its gray level and two colour differences, so that the lights and shadows of one ink
// differ mostly in the first.

#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>

namespace vesparol::imagelib {

inline constexpr int kNeutralChroma = 128;

// A position in the chroma plane: `a` grows towards red and `b` towards green. They sort in raster
// order, with `a` as the row.
struct Chroma {
  int a = kNeutralChroma;
  int b = kNeutralChroma;

  Chroma operator+(Chroma step) const { return {a + step.a, b + step.b}; }
  auto operator<=>(const Chroma&) const = default;
};

// How far a channel lies above the gray level, given its chroma coordinate.
inline double ChannelExcess(double chroma) { return (chroma - kNeutralChroma) * 4.0 / 3.0; }

struct LumaChroma {
  std::uint8_t gray = 0;
  std::uint8_t a = kNeutralChroma;
  std::uint8_t b = kNeutralChroma;

  // Both chroma coordinates come out between 1 and 255.
  static LumaChroma FromRgb(int red, int green, int blue) {
    return {static_cast<std::uint8_t>((red + green + blue) / 3),
            static_cast<std::uint8_t>((2 * red - green - blue) / 4 + kNeutralChroma),
            static_cast<std::uint8_t>((2 * green - red - blue) / 4 + kNeutralChroma)};
  }

  Chroma Position() const { return {a, b}; }

  // So dark that its chroma is only noise.
  bool IsNearBlack() const {
    constexpr int kBrightestLevel = 8;
    const int red = static_cast<int>(ChannelExcess(a));
    const int green = static_cast<int>(ChannelExcess(b));
    return gray + std::max({red, green, -red - green}) <= kBrightestLevel;
  }
};

}  // namespace vesparol::imagelib
