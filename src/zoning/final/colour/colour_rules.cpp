/*
 * Boils a set of pixels down to channel means and difference statistics, then holds three figures
 * drawn from them against fixed limits. Channel means come either from histograms or from byte
 * sums gathered run by run, which must all be added before the means are taken. Both routes meet
 * in the overload that takes means, and its result is what the rules judge.
 */
#include "zoning/final/colour/colour_rules.h"

#include <emmintrin.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "regiontoolkit/rounding.h"
#include "regiontoolkit/statistics.h"

namespace vesparol::zoning {
namespace {

// A region's histograms are gray, then red, green and blue.
constexpr int kFirstColourHistogram = 1;

constexpr int kColourDeviation = 45;      // Above it.
constexpr int kColourChannelGap = 30;     // Above it.
constexpr int kColourDifferenceGap = 42;  // At least.

// Sixteen bytes at a time: the sum of absolute differences from zero adds eight of them into each
// 64-bit half of a register, where no row can overflow them. Integer sums, so the order of the
// additions does not matter.
std::int64_t SumBytes(std::span<const std::uint8_t> values) {
  // For 37 values, two blocks cover the first 32 and the closing loop adds the last five.
  constexpr std::size_t kBlock = sizeof(__m128i);
  const __m128i zero = _mm_setzero_si128();
  __m128i blockSums = zero;
  std::size_t i = 0;
  for (; i + kBlock <= values.size(); i += kBlock) {
    // An unaligned load, since a run may start at any column.
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(values.data() + i));
    blockSums = _mm_add_epi64(blockSums, _mm_sad_epu8(block, zero));
  }
  // The aligned store below needs this 16-byte alignment.
  alignas(kBlock) std::int64_t halves[2];
  _mm_store_si128(reinterpret_cast<__m128i*>(halves), blockSums);
  std::int64_t sum = halves[0] + halves[1];
  for (; i < values.size(); ++i) sum += values[i];
  return sum;
}

}  // namespace

void ChannelSums::AddRun(const std::array<ByteMap, 3>& planes, int y, Range run) {
  if (run.IsEmpty()) return;
  for (int k = 0; k < 3; ++k) m_sums[k] += SumBytes(planes[k].Row(y, run));
}

std::array<int, 3> ChannelSums::Means(std::int64_t total) const {
  std::array<int, 3> means{};
  for (int k = 0; k < 3; ++k) {
    const auto sum = static_cast<double>(m_sums[k]);
    // A zero total skips the division, so with no runs added the means are 0. A sum of 299 over 2
    // pixels gives 149.5, hence 150.
    means[k] = Truncate((total != 0 ? sum / static_cast<double>(total) : sum) + 0.5);
  }
  return means;
}

ChannelHistograms RegionChannelHistograms(const RegionRecord& region) {
  ChannelHistograms channels{};
  const int channelCount = static_cast<int>(channels.size());
  // All three colour histograms must be present after the gray one, so fewer than four gives zeros
  // rather than a partial copy.
  if (std::ssize(region.m_histograms) < kFirstColourHistogram + channelCount) return channels;
  for (int k = 0; k < channelCount; ++k)
    channels[k] = region.m_histograms[k + kFirstColourHistogram];
  return channels;
}

int LargestGap(int a, int b, int c) {
  return std::max({std::abs(a - b), std::abs(b - c), std::abs(c - a)});
}

ColourSpread MeasureColourSpread(const ChannelHistograms& channels, std::int64_t channelTotal,
                                 const ColourDifferenceHistograms& differences,
                                 std::int64_t differenceTotal) {
  std::array<int, 3> channelMeans{};
  // The two totals may differ: the off-level test passes the whole region's area here but only its
  // off-level pixels for the differences.
  for (int k = 0; k < 3; ++k) channelMeans[k] = HistogramStatistics(channels[k], channelTotal).mean;
  return MeasureColourSpread(channelMeans, differences, differenceTotal);
}

ColourSpread MeasureColourSpread(const std::array<int, 3>& channelMeans,
                                 const ColourDifferenceHistograms& differences,
                                 std::int64_t differenceTotal) {
  ColourSpread spread;
  for (int k = 0; k < 3; ++k) {
    const HistogramSummary summary = HistogramStatistics(differences[k], differenceTotal);
    spread.differenceMeans[k] = summary.mean;
    spread.largestDeviation = std::max(spread.largestDeviation, summary.deviation);
  }
  spread.channelGap = LargestGap(channelMeans[0], channelMeans[1], channelMeans[2]);
  const std::array<int, 3>& means = spread.differenceMeans;
  // Each difference carries the same offset, which cancels in the gaps.
  spread.differenceGap = LargestGap(means[0], means[1], means[2]);
  return spread;
}

// One rule is enough. Uniform pixels of 120, 100, 100 have differences 20, 0, -20, a gap of 40,
// and fail all three; with red at 121 the gap is 42 and they pass.
bool MeetsColourRules(const ColourSpread& spread) {
  return spread.largestDeviation > kColourDeviation || spread.channelGap > kColourChannelGap ||
         spread.differenceGap >= kColourDifferenceGap;
}

}  // namespace vesparol::zoning
