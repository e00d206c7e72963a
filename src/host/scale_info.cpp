#include "host/scale_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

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

// Truncation shows every rounding, so the terms are neither regrouped nor reordered.
std::array<double, RgbImage::kChannels> WeightedMean(const RgbImage& scan, const Footprint& columns,
                                                     const Footprint& rows, double boxArea) {
  double red = 0;
  double green = 0;
  double blue = 0;
  int y = rows.first;
  for (const double rowWeight : rows.weights) {
    int x = columns.first;
    for (const double columnWeight : columns.weights) {
      const RgbImage::ConstPixel pixel = scan.At(x++, y);
      red += pixel[0] * columnWeight * rowWeight / boxArea;
      green += pixel[1] * columnWeight * rowWeight / boxArea;
      blue += pixel[2] * columnWeight * rowWeight / boxArea;
    }
    ++y;
  }
  return {red, green, blue};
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

  const double step = static_cast<double>(m_scanDpi) / m_dpi;
  std::vector<Footprint> columns;
  columns.reserve(m_width);
  for (int x = 0; x < m_width; ++x) columns.push_back(FootprintOf(x, step, scan.Width()));

  RgbImage image(m_width, m_height);
  for (int y = 0; y < m_height; ++y) {
    const Footprint rows = FootprintOf(y, step, scan.Height());
    for (int x = 0; x < m_width; ++x) {
      std::ranges::transform(WeightedMean(scan, columns[x], rows, step * step),
                             image.At(x, y).begin(),
                             [](double mean) { return static_cast<std::uint8_t>(mean); });
    }
  }
  return image;
}

}  // namespace vesparol
