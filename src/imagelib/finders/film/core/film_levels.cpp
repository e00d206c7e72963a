// The holder and the lamp each leave a peak at their end of the histogram, and a level starts at
// the inner foot of that peak. From there it may move: the dark one up into the valley before the
// film, the bright one past a hill of thin film, or down to a second, dimmer peak of light.

#include "imagelib/finders/film/core/film_levels.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "imagelib/core/histogram_peak.h"
#include "imagelib/core/threshold.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::imagelib {
namespace {

constexpr int kSmoothingHalfWidthLevels = 12;

constexpr int kMaxDarkLevel = 64;
constexpr int kMinSettledDarkLevel = 32;  // A peak that ends lower leaves room for a valley.

// Where the searches for the two peaks of light start, and where certain light begins.
constexpr int kMinDimLightLevel = 128;
constexpr int kMinLightLevel = 184;
constexpr int kFullLightLevel = 208;

constexpr int kThinFilmMinHeightRatio = 2;  // Its mean count against that of full light.
constexpr double kBandMinFrames = 0.25;     // Fewer pixels are neither film nor light.
constexpr int kFilmToDimLightRatio = 7;     // In pixels; film must exceed it.

std::int64_t CountPixels(std::span<const int> histogram, Range levels) {
  return std::accumulate(histogram.begin() + levels.start, histogram.begin() + levels.end,
                         std::int64_t{0});
}

int FirstLowestLevel(std::span<const int> histogram, Range levels) {
  const auto first = histogram.begin();
  return static_cast<int>(std::min_element(first + levels.start, first + levels.end) - first);
}

int PeakStart(std::span<const int> histogram, Range levels) {
  const std::vector<double> counts(histogram.begin(), histogram.begin() + levels.end);
  return FindHistogramPeak(counts, levels.start).bins.start;
}

// Whether the levels from `start` up to full light are film, with the lamp showing beside it.
bool IsThinFilm(std::span<const int> histogram, int start, const FrameFormat& format) {
  const Range filmLevels{start, kFullLightLevel};
  const Range lightLevels{kFullLightLevel, kLevelCount};
  const std::int64_t film = CountPixels(histogram, filmLevels);
  const std::int64_t light = CountPixels(histogram, lightLevels);
  const std::int64_t filmHeight = RoundHalfAway(Share(film, filmLevels.Length()));
  const std::int64_t lightHeight = RoundHalfAway(Share(light, lightLevels.Length()));
  const int leastPixels = RoundHalfAway(static_cast<double>(format.Area()) * kBandMinFrames);
  return filmHeight >= kThinFilmMinHeightRatio * lightHeight && film >= leastPixels &&
         light >= leastPixels;
}

}  // namespace

std::vector<int> SmoothedGrayHistogram(VardenmorContext& context) {
  BuildGrayHistogram(context);
  return MovingAverageRounded(context.m_histogram.value(), kSmoothingHalfWidthLevels);
}

int FindDarkLevel(std::span<const int> histogram, FarValley farValley) {
  const int peakEnd = FindHistogramPeakInRange(histogram, {0, kMaxDarkLevel}).bins.end;
  if (peakEnd >= kMinSettledDarkLevel) return peakEnd;

  const int valley = FirstLowestLevel(histogram, {peakEnd, kMaxDarkLevel});
  const int halfway = (peakEnd + kMaxDarkLevel + 1) / 2;
  if (farValley == FarValley::kTaken && valley - peakEnd > halfway) return valley;
  return std::min(valley, halfway);
}

int FindBrightLevel(std::span<const int> histogram, int darkLevel, const FrameFormat& format) {
  const int lightStart = PeakStart(histogram, {kMinLightLevel, kLevelCount});
  if (lightStart < kFullLightLevel) {
    return IsThinFilm(histogram, lightStart, format) ? kFullLightLevel : lightStart;
  }
  const int dimStart = PeakStart(histogram, {kMinDimLightLevel, kFullLightLevel});
  const std::int64_t film = CountPixels(histogram, {darkLevel, dimStart});
  const std::int64_t dimLight = CountPixels(histogram, {dimStart, lightStart});
  return kFilmToDimLightRatio * dimLight < film ? dimStart : lightStart;
}

}  // namespace vesparol::imagelib
