#include "control/refine/line_profiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr int kFloorPercent = 5;

// For each line, the sum of `weigh(gray)` over its pixels, divided by `divisor`. Columns, too, are
// summed row by row, in the order in which the image lies in memory.
template <typename Weigh>
LineProfile SumLines(const RgbImage& image, PixelRect inside, Axis lines, int divisor,
                     Weigh weigh) {
  if (inside.Width() == 0 || inside.Height() == 0) return {};
  std::vector<std::int64_t> sums(lines == Axis::kRows ? inside.Height() : inside.Width());
  for (int y = inside.top; y < inside.bottom; ++y) {
    const auto weightAt = [&](int x) { return weigh(PixelGray(image.At(x, y))); };
    if (lines == Axis::kRows) {
      std::int64_t sum = 0;
      for (int x = inside.left; x < inside.right; ++x) sum += weightAt(x);
      sums[y - inside.top] = sum;
    } else {
      for (int x = inside.left; x < inside.right; ++x) sums[x - inside.left] += weightAt(x);
    }
  }
  LineProfile profile(sums.size());
  std::ranges::transform(sums, profile.begin(),
                         [=](std::int64_t sum) { return static_cast<int>(sum / divisor); });
  return profile;
}

}  // namespace

LineProfile MeanGrayProfile(const RgbImage& image, PixelRect rect, Axis lines) {
  const PixelRect inside = ClipToImage(rect, image);
  const int lineLength = lines == Axis::kRows ? inside.Width() : inside.Height();
  return SumLines(image, inside, lines, lineLength, [](int gray) { return gray; });
}

LineProfile BrightCountProfile(const RgbImage& image, PixelRect rect, Axis lines, int level) {
  return SumLines(image, ClipToImage(rect, image), lines, 1,
                  [=](int gray) { return gray > level ? 1 : 0; });
}

int ProfileFloorLevel(std::span<const int> profile) {
  if (profile.empty()) return 0;
  LineProfile levels(profile.begin(), profile.end());
  const std::int64_t darkest = std::int64_t{std::ssize(levels)} * kFloorPercent / 100;
  const auto floor = levels.begin() + static_cast<std::ptrdiff_t>(darkest);
  std::ranges::nth_element(levels, floor);
  return *floor + 1;
}

LineProfile LoweredToFloor(LineProfile profile) {
  const int floor = ProfileFloorLevel(profile);
  for (int& entry : profile) entry -= floor;
  return profile;
}

}  // namespace vesparol
