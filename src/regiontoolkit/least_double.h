// The least double at which a rising step function of non-negative doubles reaches a value: where
// an arctangent's rounded bin steps, say. Non-negative doubles order as their bit patterns do, so
// the answer is where a bisection of the bit patterns ends. A guess within a few doubles of it
// is widened into a bracket by doubling strides, so that a good guess costs a few calls of the
// predicate where bisecting the whole range would take sixty.

#pragma once

#include <bit>
#include <cstdint>

namespace vesparol {

// For 0 <= low <= guess <= high, a predicate false at low, true at high and never false again
// once true: the least double in (low, high] where it holds.
template <typename Predicate>
double LeastDoubleWhere(Predicate holds, double low, double guess, double high) {
  const auto holdsAt = [&holds](std::uint64_t bits) { return holds(std::bit_cast<double>(bits)); };
  const std::uint64_t lowest = std::bit_cast<std::uint64_t>(low);
  const std::uint64_t highest = std::bit_cast<std::uint64_t>(high);
  std::uint64_t below = std::bit_cast<std::uint64_t>(guess);
  std::uint64_t atOrAbove = below;
  for (std::uint64_t stride = 1; below > lowest && holdsAt(below); stride *= 2) {
    atOrAbove = below;
    below = below - lowest > stride ? below - stride : lowest;
  }
  for (std::uint64_t stride = 1; atOrAbove < highest && !holdsAt(atOrAbove); stride *= 2) {
    below = atOrAbove;
    atOrAbove = highest - atOrAbove > stride ? atOrAbove + stride : highest;
  }
  while (atOrAbove - below > 1) {
    const std::uint64_t middle = below + (atOrAbove - below) / 2;
    if (holdsAt(middle)) {
      atOrAbove = middle;
    } else {
      below = middle;
    }
  }
  return std::bit_cast<double>(atOrAbove);
}

}  // namespace vesparol
