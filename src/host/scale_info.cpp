#include "host/scale_info.h"

#include <emmintrin.h>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/box_sums.h"
#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr int kAnalysisDpi = 75;
// The scale is published as analysis pixels per this many scan pixels.
constexpr int kScaleUnitPixels = 1000;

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

}  // namespace

void ScaleInfo::Update(int scanWidth, int scanHeight, int scanDpi) noexcept {
  m_scanDpi = scanDpi;
  m_scanWidth = scanWidth;
  m_scanHeight = scanHeight;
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

int ScaleInfo::BoxSide() const {
  const int side = BoxSums::SideFor(m_scanDpi, m_dpi);
  return side > 0 && m_width * std::int64_t{side} <= std::int64_t{m_scanWidth} &&
                 m_height * std::int64_t{side} <= std::int64_t{m_scanHeight}
             ? side
             : 0;
}

RgbImage ScaleInfo::Resample(RgbImage scan) const {
  if (m_scanDpi == m_dpi) return scan;
  if (const int side = BoxSide(); side > 0) {
    BoxSums boxes(m_width, side);
    std::vector<std::uint8_t> means;
    means.reserve(static_cast<std::size_t>(m_width) * m_height * RgbImage::kChannels);
    for (int row = 0; row < m_height * side; ++row) boxes.AddRow(scan.Row(row), means);
    return RgbImage(m_width, m_height, std::move(means));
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
