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

// An axis has few distinct weights where the scale is a simple ratio: thirty at 100 dpi. Each
// term of a mean, ((sample x column weight) x row weight) / area, then depends only on the pair of
// weights and the sample, and a table of every such term replaces three divisions a term with
// three lookups, giving the same doubles summed in the same order.
constexpr std::size_t kMaxWeightPairs = 1024;
constexpr std::size_t kSampleValues = 256;

std::vector<double> DistinctWeights(const std::vector<Footprint>& footprints) {
  std::vector<double> weights;
  for (const Footprint& footprint : footprints) {
    weights.insert(weights.end(), footprint.weights.begin(), footprint.weights.end());
  }
  std::ranges::sort(weights);
  weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
  return weights;
}

// Each footprint's weights as their places among the distinct weights.
std::vector<std::vector<int>> WeightIndexes(const std::vector<Footprint>& footprints,
                                            const std::vector<double>& distinct) {
  std::vector<std::vector<int>> indexes;
  indexes.reserve(footprints.size());
  for (const Footprint& footprint : footprints) {
    std::vector<int>& places = indexes.emplace_back();
    for (const double weight : footprint.weights) {
      places.push_back(
          static_cast<int>(std::ranges::lower_bound(distinct, weight) - distinct.begin()));
    }
  }
  return indexes;
}

class TermTable {
 public:
  TermTable(const std::vector<double>& columnWeights, const std::vector<double>& rowWeights,
            double boxArea)
      : m_columnCount(columnWeights.size()),
        m_terms(rowWeights.size() * columnWeights.size() * kSampleValues) {
    double* term = m_terms.data();
    for (const double rowWeight : rowWeights) {
      for (const double columnWeight : columnWeights) {
        for (std::size_t sample = 0; sample < kSampleValues; ++sample) {
          *term++ = static_cast<double>(sample) * columnWeight * rowWeight / boxArea;
        }
      }
    }
  }

  // Indexed by the sample.
  const double* Terms(int rowWeight, int columnWeight) const {
    return m_terms.data() + (static_cast<std::size_t>(rowWeight) * m_columnCount +
                             static_cast<std::size_t>(columnWeight)) *
                                kSampleValues;
  }

 private:
  std::size_t m_columnCount;
  std::vector<double> m_terms;
};

std::uint8_t Truncated(double mean) { return static_cast<std::uint8_t>(mean); }

void ResampleByWeights(const RgbImage& scan, const std::vector<Footprint>& columns,
                       const std::vector<Footprint>& rows, double boxArea, RgbImage& image) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      std::ranges::transform(WeightedMean(scan, columns[x], rows[y], boxArea),
                             image.At(x, y).begin(), Truncated);
    }
  }
}

// Where the weights make too many pairs, they are weighed as they come.
void ResampleByTable(const RgbImage& scan, const std::vector<Footprint>& columns,
                     const std::vector<Footprint>& rows, double boxArea, RgbImage& image) {
  const std::vector<double> columnWeights = DistinctWeights(columns);
  const std::vector<double> rowWeights = DistinctWeights(rows);
  if (columnWeights.size() * rowWeights.size() > kMaxWeightPairs) {
    ResampleByWeights(scan, columns, rows, boxArea, image);
    return;
  }
  const std::vector<std::vector<int>> columnIndexes = WeightIndexes(columns, columnWeights);
  const std::vector<std::vector<int>> rowIndexes = WeightIndexes(rows, rowWeights);
  const TermTable table(columnWeights, rowWeights, boxArea);
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      double red = 0;
      double green = 0;
      double blue = 0;
      int scanY = rows[y].first;
      for (const int rowWeight : rowIndexes[y]) {
        const std::uint8_t* pixel = scan.At(columns[x].first, scanY++).data();
        for (const int columnWeight : columnIndexes[x]) {
          const double* const terms = table.Terms(rowWeight, columnWeight);
          red += terms[pixel[0]];
          green += terms[pixel[1]];
          blue += terms[pixel[2]];
          pixel += RgbImage::kChannels;
        }
      }
      const RgbImage::Pixel mean = image.At(x, y);
      mean[0] = Truncated(red);
      mean[1] = Truncated(green);
      mean[2] = Truncated(blue);
    }
  }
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
  ResampleByTable(scan, columns, rows, step * step, image);
  return image;
}

}  // namespace vesparol
