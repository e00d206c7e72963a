/*
 * Reduces a rectangle of pixels to one number per row and per column. SumLines adds up a weight
 * for each pixel, Means or Counts turns the sums into profiles, and Along picks one axis where
 * only one is wanted. Separately, LoweredToFloor shifts a finished profile so that its background
 * lies near 0.
 */
#include "control/refine/line_profiles.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "services/point_operations.h"

namespace vesparol {
namespace {

constexpr int kFloorPercent = 5;

// Empty when the rectangle holds no pixel.
struct LineSums {
  std::vector<std::int64_t> rows;
  std::vector<std::int64_t> columns;
  int width = 0;
  int height = 0;
};

// The sums of `weigh(gray)` over each row of the part of `rect` inside the image and, when asked,
// over each column, in one pass over the pixels, row by row in the order in which they lie in
// memory.
template <typename Weigh>
LineSums SumLines(const RgbImage& image, PixelRect rect, bool withColumns, Weigh weigh) {
  const PixelRect inside = ClipToImage(rect, image);
  // Without this, a rectangle of no width but some height would leave rows for Means to divide by
  // 0.
  if (inside.Width() == 0 || inside.Height() == 0) return {};
  LineSums sums{std::vector<std::int64_t>(inside.Height()),
                std::vector<std::int64_t>(withColumns ? inside.Width() : 0), inside.Width(),
                inside.Height()};
  for (int y = inside.top; y < inside.bottom; ++y) {
    std::int64_t sum = 0;
    for (int x = inside.left; x < inside.right; ++x) {
      const int weight = weigh(PixelGray(image.At(x, y)));
      sum += weight;
      // Counted from the clipped rectangle, so entry 0 is the first column inside the image.
      if (withColumns) sums.columns[x - inside.left] += weight;
    }
    sums.rows[y - inside.top] = sum;
  }
  return sums;
}

// Each sum divided by `divisor`.
LineProfile Divided(std::span<const std::int64_t> sums, int divisor) {
  LineProfile profile(sums.size());
  std::ranges::transform(sums, profile.begin(),
                         [=](std::int64_t sum) { return static_cast<int>(sum / divisor); });
  return profile;
}

// A row's sum covers `width` pixels and a column's `height`, hence the crossed divisors. Fractions
// are dropped: 299 over 100 pixels gives 2.
LineProfiles Means(const LineSums& sums) {
  return {Divided(sums.rows, sums.width), Divided(sums.columns, sums.height)};
}

LineProfiles Counts(const LineSums& sums) {
  return {Divided(sums.rows, 1), Divided(sums.columns, 1)};
}

LineProfile Along(LineProfiles profiles, Axis lines) {
  return std::move(lines == Axis::kRows ? profiles.rows : profiles.columns);
}

int Gray(int gray) { return gray; }

// A gray equal to `level` does not count: at 150, 150 gives 0 and 151 gives 1.
auto IsAbove(int level) {
  return [=](int gray) { return gray > level ? 1 : 0; };
}

}  // namespace

LineProfile MeanGrayProfile(const RgbImage& image, PixelRect rect, Axis lines) {
  // Rows are summed in either case; columns cost extra work per pixel and are asked for only when
  // wanted.
  return Along(Means(SumLines(image, rect, lines == Axis::kColumns, Gray)), lines);
}

LineProfile BrightCountProfile(const RgbImage& image, PixelRect rect, Axis lines, int level) {
  return Along(Counts(SumLines(image, rect, lines == Axis::kColumns, IsAbove(level))), lines);
}

LineProfiles MeanGrayProfiles(const RgbImage& image, PixelRect rect) {
  return Means(SumLines(image, rect, true, Gray));
}

LineProfiles BrightCountProfiles(const RgbImage& image, PixelRect rect, int level) {
  return Counts(SumLines(image, rect, true, IsAbove(level)));
}

int ProfileFloorLevel(std::span<const int> profile) {
  if (profile.empty()) return 0;
  LineProfile levels(profile.begin(), profile.end());
  // Rounds down: 40 entries give index 2, the third darkest, while fewer than 20 give the darkest
  // itself.
  const std::int64_t darkest = std::int64_t{std::ssize(levels)} * kFloorPercent / 100;
  const auto floor = levels.begin() + static_cast<std::ptrdiff_t>(darkest);
  // Reorders the entries, which is why it works on a copy.
  std::ranges::nth_element(levels, floor);
  return *floor + 1;
}

// Entries at or below the floor end up negative, not 0: if the chosen background entry is 12, the
// floor is 13 and that entry becomes -1.
LineProfile LoweredToFloor(LineProfile profile) {
  const int floor = ProfileFloorLevel(profile);
  for (int& entry : profile) entry -= floor;
  return profile;
}

}  // namespace vesparol
