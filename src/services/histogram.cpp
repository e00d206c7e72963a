// Filling a histogram, and its plain statistics. The peaks are in histogram_peaks.cpp and the
// threshold in histogram_threshold.cpp.

#include "services/histogram.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "services/saturate.h"

namespace vesparol {
namespace {

// Gray levels. Below this a histogram has no spread to be lopsided in.
constexpr double kMinDeviationForSkew = 1e-12;

// Pixels are counted here first, so that the three sums are updated once a level, not once a pixel.
using Tally = std::array<std::int64_t, Histogram::kBinCount>;

void AddTally(Histogram& histogram, const Tally& tally) {
  for (int level = 0; level < Histogram::kBinCount; ++level) {
    histogram.Add(static_cast<std::uint8_t>(level), SaturateToInt(tally[level]));
  }
}

}  // namespace

void Histogram::Add(std::uint8_t level, int count) {
  m_bins[level] += count;
  m_stats.Add(level, count);
}

void Histogram::AddImage(const RgbImage& image) { AddRect(image, image.Bounds()); }

void Histogram::AddImage(std::span<const std::uint8_t> graySamples) {
  Tally tally{};
  for (const std::uint8_t level : graySamples) ++tally[level];
  AddTally(*this, tally);
}

// Two pixels at a time, each lane doing what Luma does: the same three products of doubles, added
// in the same order, then cut towards zero. SSE2 rounds each of them as the scalar code does.
void Histogram::AddRect(const RgbImage& image, PixelRect rect) {
  const PixelRect inside = ClipToImage(rect, image);
  Tally tally{};
  const __m128d red = _mm_set1_pd(0.299);
  const __m128d green = _mm_set1_pd(0.587);
  const __m128d blue = _mm_set1_pd(0.114);
  const int width = inside.Width();
  for (int y = inside.top; y < inside.bottom; ++y) {
    const std::uint8_t* pixel =
        image.Row(y).subspan(static_cast<std::size_t>(inside.left) * RgbImage::kChannels).data();
    int x = 0;
    for (; x + 2 <= width; x += 2, pixel += 2 * RgbImage::kChannels) {
      const __m128d r = _mm_cvtepi32_pd(_mm_setr_epi32(pixel[0], pixel[3], 0, 0));
      const __m128d g = _mm_cvtepi32_pd(_mm_setr_epi32(pixel[1], pixel[4], 0, 0));
      const __m128d b = _mm_cvtepi32_pd(_mm_setr_epi32(pixel[2], pixel[5], 0, 0));
      const __m128d luma =
          _mm_add_pd(_mm_add_pd(_mm_mul_pd(red, r), _mm_mul_pd(green, g)), _mm_mul_pd(blue, b));
      const __m128i levels = _mm_cvttpd_epi32(luma);
      ++tally[static_cast<std::uint8_t>(_mm_cvtsi128_si32(levels))];
      ++tally[static_cast<std::uint8_t>(_mm_cvtsi128_si32(_mm_srli_si128(levels, 4)))];
    }
    if (x < width) ++tally[Luma(RgbImage::ConstPixel(pixel, RgbImage::kChannels))];
  }
  AddTally(*this, tally);
}

RunningStats Histogram::StatsOf(LevelRange range) const {
  if (range == LevelRange()) return m_stats;
  RunningStats stats;
  for (int level = std::max(range.low, 0); level <= std::min(range.high, kBinCount - 1); ++level) {
    stats.Add(level, SaturateToInt(m_bins[level]));
  }
  return stats;
}

int Histogram::PercentInRange(LevelRange range) const {
  if (Total() == 0) return 0;
  return static_cast<int>(100 * StatsOf(range).Count() / Total());
}

int Histogram::Percentile(int percent) const {
  const double countToExceed = percent / 100.0 * Total();
  double cumulative = 0;
  for (int level = 0; level < kBinCount; ++level) {
    cumulative += m_bins[level];
    if (cumulative > countToExceed) return level;
  }
  return 0;
}

double Histogram::Mean(LevelRange range) const { return StatsOf(range).Mean(); }

double Histogram::StdDev(LevelRange range) const { return StatsOf(range).StdDev(); }

double Histogram::Entropy() const {
  double entropy = 0;
  for (const double count : m_bins) {
    if (count == 0) continue;
    const double share = count / Total();
    entropy -= share * std::log(share);
  }
  return entropy;
}

double Histogram::PearsonSkew() const {
  const double deviation = StdDev();
  return deviation < kMinDeviationForSkew ? 0 : 3 * (Mean() - Median()) / deviation;
}

std::vector<double> SmoothBins(std::span<const double> bins, int halfWidth) {
  const int binCount = static_cast<int>(bins.size());
  std::vector<double> smoothed(bins.size());
  double windowSum = 0;
  int windowBegin = 0;
  int windowEnd = 0;
  for (int centre = 0; centre < binCount; ++centre) {
    while (windowEnd < binCount && windowEnd - centre <= halfWidth) windowSum += bins[windowEnd++];
    while (centre - windowBegin > halfWidth) windowSum -= bins[windowBegin++];
    smoothed[centre] = windowSum / (windowEnd - windowBegin);
  }
  return smoothed;
}

}  // namespace vesparol
