// The bed's gray level and hue are the main peaks of their histograms along the image's border. A
// pixel has to match both to be bed, so a sky as bright as the lid is still told from it.

#include "imagelib/finders/photo/background/bed_colour.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imagelib/core/histogram_peak.h"
#include "imagelib/core/ink_map.h"
#include "imagelib/finders/photo/background/bed_marks.h"
#include "imagelib/finders/photo/background/border_frame.h"
#include "imagelib/finders/photo/background/hue_map.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kSmoothingHalfWidthBins = 8;
constexpr int kToleranceBins = 8;  // On either side of a peak, in levels or degrees.

// A peak that reaches either level is light enough to be the lid.
constexpr int kLightPeakMinStart = 208;
constexpr int kLightPeakMinEnd = 232;

constexpr int kRepeatedHues = 48;  // Beyond the full circle, so that a peak at red is seen whole.
constexpr double kHueGapInches = 0.2;
constexpr int kGrayImageHueGapPixels = 15;

std::vector<int> BuildBorderHistogram(const ByteMap& gray, Resolution dpi) {
  return BuildValueFrameHistogram(gray.Extent(), dpi, kLevelCount,
                                  [&](int x, int y) { return gray.At(x, y); });
}

int HighestCount(std::span<const int> counts, Range bins) {
  return std::ranges::max(counts.subspan(bins.start, bins.Length()));
}

// May start below 0 and end beyond the full circle.
Range FindBedHues(std::span<const Hue> hues, Size image, Resolution dpi) {
  constexpr int kBinCount = kHueCount + kRepeatedHues;
  std::vector<int> counts = CountFrameHues(hues, image, dpi, kBinCount);
  std::copy_n(counts.begin(), kRepeatedHues, counts.begin() + kHueCount);
  const std::vector<int> smoothed = MovingAverageRounded(counts, kSmoothingHalfWidthBins);
  const Range peak = FindHistogramPeakInRange(smoothed, {0, kBinCount}).bins;
  return {peak.start - kToleranceBins, peak.end + kToleranceBins};
}

LabelMap MarkBedHue(const VardenmorContext& context) {
  const std::vector<Hue> hues = BuildHueMap(context.m_planes);
  const Range bedHues = FindBedHues(hues, context.ImageSize(), context.m_resolution);
  std::array<Label, kHueCount> labels{};
  for (int hue = bedHues.start; hue < bedHues.end; ++hue) {
    labels[(hue + kHueCount) % kHueCount] = kLabelForeground;
  }

  LabelMap map(context.ImageSize());
  LabelHues(hues, labels, map.Bytes());
  CloseShortGaps(map, HueGapLimit(context), HueGapLimit(context));
  return map;
}

}  // namespace

Range FindBedPeak(const ByteMap& gray, Resolution dpi) {
  const std::vector<int> counts =
      MovingAverageRounded(BuildBorderHistogram(gray, dpi), kSmoothingHalfWidthBins);
  const Range heaviest = FindHistogramPeakInRange(counts, {0, kLevelCount}).bins;
  if (heaviest.start >= kLightPeakMinStart || heaviest.end >= kLightPeakMinEnd) return heaviest;

  // Photos in the frame can outweigh the bed, but being even it still makes the taller peak.
  const Range lighter{heaviest.end, kLevelCount};
  if (HighestCount(counts, lighter) <= HighestCount(counts, heaviest)) return heaviest;
  return FindHistogramPeakInRange(counts, {lighter.start - kToleranceBins, lighter.end}).bins;
}

BedGrays GraysAround(Range peak) {
  const auto inReach = [](int level) { return std::clamp(level, -kLevelCount, 2 * kLevelCount); };
  return {inReach(peak.start) - kToleranceBins, inReach(peak.end) + kToleranceBins};
}

int HueGapLimit(const VardenmorContext& context) {
  return context.IsColour() ? RoundHalfAway(kHueGapInches * context.m_dpi) : kGrayImageHueGapPixels;
}

LabelMap MarkUnlikeBed(const VardenmorContext& context, BedGrays grays) {
  LabelMap map =
      context.IsColour() ? MarkBedHue(context) : LabelMap(context.ImageSize(), kLabelForeground);
  MarkGraysUnlikeBed(map.Bytes(), context.m_gray.Bytes(), grays);
  return map;
}

}  // namespace vesparol::imagelib
