// Filling a histogram, and its plain statistics. The peaks are in histogram_peaks.cpp and the
// threshold in histogram_threshold.cpp.

#include "services/histogram.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

// Each lane does what Luma does: the same three products of doubles, added in the same order,
// then cut towards zero. SSE2 rounds each of them as the scalar code does.
struct LumaWeights {
  // The weights of the samples of a pixel pair, two at a time: r0 g0, b0 r1, g1 b1.
  __m128d redGreen = _mm_setr_pd(0.299, 0.587);
  __m128d blueRed = _mm_setr_pd(0.114, 0.299);
  __m128d greenBlue = _mm_setr_pd(0.587, 0.114);
};

// The luma of two pixels, from the weighted samples of the pair in the order they are stored.
__m128i LumaOfPair(const LumaWeights& weights, __m128i redGreen, __m128i blueRed,
                   __m128i greenBlue) {
  const __m128d first = _mm_mul_pd(weights.redGreen, _mm_cvtepi32_pd(redGreen));
  const __m128d middle = _mm_mul_pd(weights.blueRed, _mm_cvtepi32_pd(blueRed));
  const __m128d last = _mm_mul_pd(weights.greenBlue, _mm_cvtepi32_pd(greenBlue));
  const __m128d red = _mm_move_sd(middle, first);
  const __m128d green = _mm_shuffle_pd(first, last, 1);
  const __m128d blue = _mm_move_sd(last, middle);
  return _mm_cvttpd_epi32(_mm_add_pd(_mm_add_pd(red, green), blue));
}

// The luma of four pixels in 32-bit lanes, from their twelve samples; sixteen bytes are read.
__m128i LumaOfFourPixels(const LumaWeights& weights, const std::uint8_t* pixel) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
  const __m128i low = _mm_unpacklo_epi8(bytes, zero);
  const __m128i high = _mm_unpackhi_epi8(bytes, zero);
  const __m128i samples0to3 = _mm_unpacklo_epi16(low, zero);
  const __m128i samples4to7 = _mm_unpackhi_epi16(low, zero);
  const __m128i samples8to11 = _mm_unpacklo_epi16(high, zero);
  constexpr int kTwoSamples = 8;
  const __m128i pair01 =
      LumaOfPair(weights, samples0to3, _mm_srli_si128(samples0to3, kTwoSamples), samples4to7);
  const __m128i pair23 = LumaOfPair(weights, _mm_srli_si128(samples4to7, kTwoSamples), samples8to11,
                                    _mm_srli_si128(samples8to11, kTwoSamples));
  return _mm_unpacklo_epi64(pair01, pair23);
}

// Hands `four` the luma of four pixels at a time where sixteen bytes of the row remain to be
// read, and `one` the luma of each pixel left over.
template <typename Four, typename One>
void ForEachLumaOfRect(const RgbImage& image, PixelRect rect, Four four, One one) {
  constexpr int kPixelsAtOnce = 4;
  constexpr int kBytesRead = 16;
  const PixelRect inside = ClipToImage(rect, image);
  const LumaWeights weights;
  const int width = inside.Width();
  const int rowBytesLeft = (image.Width() - inside.left) * RgbImage::kChannels;
  for (int y = inside.top; y < inside.bottom; ++y) {
    const std::uint8_t* pixel =
        image.Row(y).subspan(static_cast<std::size_t>(inside.left) * RgbImage::kChannels).data();
    int x = 0;
    for (; x + kPixelsAtOnce <= width && x * RgbImage::kChannels + kBytesRead <= rowBytesLeft;
         x += kPixelsAtOnce, pixel += kPixelsAtOnce * RgbImage::kChannels) {
      four(LumaOfFourPixels(weights, pixel));
    }
    for (; x < width; ++x, pixel += RgbImage::kChannels) {
      one(Luma(RgbImage::ConstPixel(pixel, RgbImage::kChannels)));
    }
  }
}

// Sums of levels and of their squares in 32-bit lanes, moved into 64-bit totals before a lane
// could pass 2^31: a square is at most 65025.
class LumaSums {
 public:
  void AddFour(__m128i levels) {
    m_levels = _mm_add_epi32(m_levels, levels);
    // Each 32-bit lane holds a level below 2^15 over a zero high half, so the pair product of
    // 16-bit halves is the level's square.
    m_squares = _mm_add_epi32(m_squares, _mm_madd_epi16(levels, levels));
    if (++m_stepsInLanes == kMostStepsInLanes) MoveLanesToTotals();
  }

  void AddOne(std::uint8_t level) {
    m_total += level;
    m_totalOfSquares += level * level;
    ++m_count;
  }

  RunningStats Stats() {
    MoveLanesToTotals();
    return RunningStats::OfSums(m_count, m_total, m_totalOfSquares);
  }

 private:
  static constexpr int kMostStepsInLanes = 1 << 15;

  static std::int64_t LaneSum(__m128i lanes) {
    alignas(16) std::array<std::int32_t, 4> values{};
    _mm_store_si128(reinterpret_cast<__m128i*>(values.data()), lanes);
    return std::int64_t{values[0]} + values[1] + values[2] + values[3];
  }

  void MoveLanesToTotals() {
    m_total += LaneSum(m_levels);
    m_totalOfSquares += LaneSum(m_squares);
    m_count += std::int64_t{4} * m_stepsInLanes;
    m_levels = m_squares = _mm_setzero_si128();
    m_stepsInLanes = 0;
  }

  __m128i m_levels = _mm_setzero_si128();
  __m128i m_squares = _mm_setzero_si128();
  int m_stepsInLanes = 0;
  std::int64_t m_count = 0;
  std::int64_t m_total = 0;
  std::int64_t m_totalOfSquares = 0;
};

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

void Histogram::AddRect(const RgbImage& image, PixelRect rect) {
  Tally tally{};
  ForEachLumaOfRect(
      image, rect,
      [&](__m128i levels) {
        ++tally[_mm_extract_epi16(levels, 0) & 0xFF];
        ++tally[_mm_extract_epi16(levels, 2) & 0xFF];
        ++tally[_mm_extract_epi16(levels, 4) & 0xFF];
        ++tally[_mm_extract_epi16(levels, 6) & 0xFF];
      },
      [&](std::uint8_t level) { ++tally[level]; });
  AddTally(*this, tally);
}

RunningStats LumaStatsOfRect(const RgbImage& image, PixelRect rect) {
  LumaSums sums;
  ForEachLumaOfRect(
      image, rect, [&](__m128i levels) { sums.AddFour(levels); },
      [&](std::uint8_t level) { sums.AddOne(level); });
  return sums.Stats();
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
