#include "host/scale_info.h"

#include <emmintrin.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr int kAnalysisDpi = 75;
// The scale is published as analysis pixels per this many scan pixels.
constexpr int kScaleUnitPixels = 1000;

// Up to this side, a box's sum of samples fits 16 bits.
constexpr int kMaxSummedBoxSide = 16;

// The scan pixels under one analysis pixel, along one axis.
struct Footprint {
  int first = 0;
  std::vector<double> weights;  // The covered share of each, from `first` on.
};

double CoveredShare(int pixel, double start, double end) {
  if (pixel < start) return (pixel + 1) - start;
  if (pixel + 1 > end) return end - pixel;
  return 1.0;
}

// The rounded scale can make the analysis image reach a little past the scan, hence `scanLength`.
Footprint FootprintOf(int analysisPixel, double step, int scanLength) {
  const double start = analysisPixel * step;
  const double end = start + step;
  Footprint footprint{.first = static_cast<int>(start), .weights = {}};
  for (int pixel = footprint.first; pixel < end && pixel < scanLength; ++pixel) {
    footprint.weights.push_back(CoveredShare(pixel, start, end));
  }
  return footprint;
}

std::vector<Footprint> FootprintsOf(int analysisLength, double step, int scanLength) {
  std::vector<Footprint> footprints;
  footprints.reserve(analysisLength);
  for (int pixel = 0; pixel < analysisLength; ++pixel) {
    footprints.push_back(FootprintOf(pixel, step, scanLength));
  }
  return footprints;
}

// Truncation shows every rounding, so the terms are neither regrouped nor reordered. Red and
// green share an SSE2 register, whose lanes round each step as two doubles of their own would.
std::array<double, RgbImage::kChannels> WeightedMean(const RgbImage& scan, const Footprint& columns,
                                                     const Footprint& rows, double boxArea) {
  const __m128d area = _mm_set1_pd(boxArea);
  __m128d redGreen = _mm_setzero_pd();
  double blue = 0;
  int y = rows.first;
  for (const double rowWeight : rows.weights) {
    int x = columns.first;
    for (const double columnWeight : columns.weights) {
      const RgbImage::ConstPixel pixel = scan.At(x++, y);
      const __m128d samples = _mm_set_pd(pixel[1], pixel[0]);
      const __m128d weighted =
          _mm_mul_pd(_mm_mul_pd(samples, _mm_set1_pd(columnWeight)), _mm_set1_pd(rowWeight));
      redGreen = _mm_add_pd(redGreen, _mm_div_pd(weighted, area));
      blue += pixel[2] * columnWeight * rowWeight / boxArea;
    }
    ++y;
  }
  std::array<double, 2> sums{};
  _mm_storeu_pd(sums.data(), redGreen);
  return {sums[0], sums[1], blue};
}

// The side of the box when it is a whole power of two of scan pixels, else 0.
//
// Such a box covers each of its pixels wholly, so every weight of the plain filter is 1 and each
// term is a sample over a power-of-two area: exact. So is every partial sum, a multiple of
// 1 / area below 256, which needs no more than 16 bits of mantissa. The plain mean is therefore
// the integer sum over the area, exactly, whatever the samples; and truncated, it is the sum
// shifted right by the area's power of two.
int PowerOfTwoBoxSide(int scanDpi, int analysisDpi) {
  if (analysisDpi <= 0 || scanDpi % analysisDpi != 0) return 0;
  const int side = scanDpi / analysisDpi;
  return std::has_single_bit(static_cast<unsigned>(side)) && side <= kMaxSummedBoxSide ? side : 0;
}

// Each analysis row sums its scan rows sample by sample, and then each pixel sums its columns.
RgbImage SumPowerOfTwoBoxes(const RgbImage& scan, int width, int height, int side) {
  constexpr int kChannels = RgbImage::kChannels;
  const int areaShift = 2 * std::countr_zero(static_cast<unsigned>(side));
  const std::size_t summedSamples = static_cast<std::size_t>(width) * side * kChannels;
  std::vector<std::uint16_t> columnSums(summedSamples);
  RgbImage image(width, height);
  for (int y = 0; y < height; ++y) {
    std::ranges::fill(columnSums, std::uint16_t{0});
    for (int row = y * side; row < (y + 1) * side; ++row) {
      const std::uint8_t* samples = scan.Row(row).data();
      for (std::size_t i = 0; i < summedSamples; ++i) {
        columnSums[i] = static_cast<std::uint16_t>(columnSums[i] + samples[i]);
      }
    }
    std::uint8_t* mean = image.Row(y).data();
    for (const std::uint16_t* box = columnSums.data(); box < columnSums.data() + summedSamples;
         box += side * kChannels, mean += kChannels) {
      std::array<unsigned, kChannels> sums{};
      for (int column = 0; column < side; ++column) {
        for (int channel = 0; channel < kChannels; ++channel) {
          sums[channel] += box[column * kChannels + channel];
        }
      }
      for (int channel = 0; channel < kChannels; ++channel) {
        mean[channel] = static_cast<std::uint8_t>(sums[channel] >> areaShift);
      }
    }
  }
  return image;
}

}  // namespace

void ScaleInfo::Update(int scanWidth, int scanHeight, int scanDpi) noexcept {
  m_scanDpi = scanDpi;
  m_dpi = std::clamp(scanDpi, 0, kAnalysisDpi);

  // The scale's rounding to 32 bits decides sizes: 1800 pixels at 360 dpi give 374, not 375.
  const float scale = scanDpi > 0 ? static_cast<float>(static_cast<double>(m_dpi) / scanDpi) : 0;
  const auto scaled = [scale](int length) {
    return static_cast<int>(std::max(length, 0) * static_cast<double>(scale));
  };
  m_width = scaled(scanWidth);
  m_height = scaled(scanHeight);
  m_scalePerMille = scaled(kScaleUnitPixels);

  ParameterStore::Set(param::analysisResolution, m_dpi);
  ParameterStore::Set(param::analysisWidth, m_width);
  ParameterStore::Set(param::analysisHeight, m_height);
  ParameterStore::Set(param::analysisScale, m_scalePerMille);
}

RgbImage ScaleInfo::Resample(RgbImage scan) const {
  if (m_scanDpi == m_dpi) return scan;
  if (const int side = PowerOfTwoBoxSide(m_scanDpi, m_dpi);
      side > 0 && m_width * side <= scan.Width() && m_height * side <= scan.Height()) {
    return SumPowerOfTwoBoxes(scan, m_width, m_height, side);
  }

  const double step = static_cast<double>(m_scanDpi) / m_dpi;
  const std::vector<Footprint> columns = FootprintsOf(m_width, step, scan.Width());
  const std::vector<Footprint> rows = FootprintsOf(m_height, step, scan.Height());

  RgbImage image(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    for (int x = 0; x < m_width; ++x) {
      std::ranges::transform(WeightedMean(scan, columns[x], rows[y], step * step),
                             image.At(x, y).begin(),
                             [](double mean) { return static_cast<std::uint8_t>(mean); });
    }
  }
  return image;
}

}  // namespace vesparol
