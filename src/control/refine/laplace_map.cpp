/*
 * Convolves an image's interleaved samples with a 3x3 kernel, each channel on its own. LaplaceMap
 * clips the rectangle, makes a map of that size and has Convolve3x3 write into it row by row.
 * Pixels on the image's border lack neighbours and are skipped.
 */
#include "control/refine/laplace_map.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "services/point_operations.h"

namespace vesparol {
namespace {

using KernelRow = std::array<int, 3>;
using Kernel = std::array<KernelRow, 3>;

// The weights add up to 0, so an even area gives 0; a sample 10 above all eight neighbours gives
// 80.
constexpr Kernel kLaplaceKernel = {{{-1, -1, -1}, {-1, 8, -1}, {-1, -1, -1}}};

constexpr std::ptrdiff_t kChannels = RgbImage::kChannels;

// A sample and those of the same channel to its left and right.
int WeightedSum(const std::uint8_t* sample, const KernelRow& weights) {
  return weights[0] * sample[-kChannels] + weights[1] * sample[0] + weights[2] * sample[kChannels];
}

// Fills `result` for the pixels from (x, y) rightwards, none of which lies on the image's border.
void Convolve3x3(const RgbImage& image, int x, int y, const Kernel& kernel,
                 std::span<std::uint8_t> result) {
  const std::uint8_t* above = image.At(x, y - 1).data();
  const std::uint8_t* middle = image.At(x, y).data();
  const std::uint8_t* below = image.At(x, y + 1).data();
  for (std::size_t i = 0; i < result.size(); ++i) {
    const int sum = WeightedSum(above + i, kernel[0]) + WeightedSum(middle + i, kernel[1]) +
                    WeightedSum(below + i, kernel[2]);
    // The sum can run from -2040 to 2040; without the clamp the cast would turn -1 into 255.
    result[i] = static_cast<std::uint8_t>(std::clamp(sum, 0, 255));
  }
}

}  // namespace

RgbImage LaplaceMap(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  RgbImage map(inside.Width(), inside.Height());

  const PixelRect computed = {std::max(inside.left, 1), std::max(inside.top, 1),
                              std::min(inside.right, image.Width() - 1),
                              std::min(inside.bottom, image.Height() - 1)};
  // A negative width would become a huge span length below; a height below 1 merely skips the
  // loop.
  if (computed.Width() <= 0) return map;
  for (int y = computed.top; y < computed.bottom; ++y) {
    Convolve3x3(
        image, computed.left, y, kLaplaceKernel,
        map.Row(y - inside.top)
            .subspan((computed.left - inside.left) * kChannels, computed.Width() * kChannels));
  }
  return map;
}

}  // namespace vesparol
