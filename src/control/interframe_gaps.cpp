/*
 * Steps through the frames in neighbouring pairs and averages the colour of a small window between
 * two of them. The window is worked out in analysis pixels from the frames' edges in scan pixels,
 * clipped to the image and measured channel by channel. A record whose left and right differ
 * counts as filled, and that mark alone tells the loop that a column needs no further sample.
 */
#include "control/interframe_gaps.h"

#include <cstdint>

#include "services/log.h"
#include "services/parameter_store.h"
#include "services/point_operations.h"
#include "services/running_stats.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

// A wider gap may hide a frame that was missed.
constexpr int kGapMaxRows = 4;
constexpr double kFrameClearancePixels = 1.0;

// The middle half of the gap, in analysis pixels. Inverted when the frames touch or overlap.
PixelRect WindowBetween(const RegionTypedef& upper, const RegionTypedef& lower, double scale) {
  const double left = upper.left * scale;
  const double right = upper.right * scale;
  // A quarter of the width lies on each side of the centre: a frame from 100 to 300 at scale 0.5
  // spans 50 to 150, so the window runs from 75 to 125. The 64-bit type keeps the sum and the
  // difference from overflowing before they are saturated.
  const std::int64_t centre = SaturateToInt((left + right) / 2);
  const std::int64_t halfWidth = SaturateToInt((right - left) / 4.0);
  return {SaturateToInt(centre - halfWidth),
          SaturateToInt(upper.bottom * scale + kFrameClearancePixels),
          SaturateToInt(centre + halfWidth),
          SaturateToInt(lower.top * scale - kFrameClearancePixels)};
}

InterframeGap MeasureGap(const RgbImage& image, PixelRect window, const RegionTypedef& upper) {
  const PixelRect rect = ClipToImage(window, image);
  std::array<RunningStats, RgbImage::kChannels> channels;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      for (int c = 0; c < RgbImage::kChannels; ++c) channels[c].Add(image.At(x, y)[c]);
    }
  }
  const auto mean = [&](int c) { return static_cast<int>(channels[c].Mean()); };
  return {upper.left, upper.right, mean(0), mean(1), mean(2)};
}

void LogGap(const InterframeGap& gap, PixelRect window, double scale) {
  LogPrintf("Interframe Gap - Left: %d, Top: %d, Right: %d,Bottom: %d, R->%d, G->%d, B->%d",
            gap.left, SaturateToInt(window.top / scale), gap.right,
            SaturateToInt(window.bottom / scale), gap.red, gap.green, gap.blue);
}

}  // namespace

void SampleInterframeGaps(const RgbImage& linearImage, const ResultList& frames,
                          InterframeGaps& gaps) {
  int slot = 0;
  for (int i = 1; i < frames.Count() && slot < kInterframeGapCount; ++i) {
    const RegionTypedef upper = frames.GetRegion(i - 1);
    const RegionTypedef lower = frames.GetRegion(i);
    const bool isSameColumn = lower.left <= upper.right;
    const bool isSampled = gaps[slot].left != gaps[slot].right;
    // A column that gave no sample leaves its record unfilled, so the next column uses the same
    // slot.
    if (!isSameColumn && isSampled) ++slot;
    if (!isSameColumn || isSampled) continue;

    const PixelRect window = WindowBetween(upper, lower, frames.Scale());
    if (window.Height() > kGapMaxRows) continue;
    gaps[slot] = MeasureGap(linearImage, window, upper);
    LogGap(gaps[slot], window, frames.Scale());
  }
  // The store is given an address, so the array must outlive its use there; ImageFinder withdraws
  // it when destroyed.
  ParameterStore::SetAddress(param::interframeGaps, gaps.data());
}

}  // namespace vesparol
