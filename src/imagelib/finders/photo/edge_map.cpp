// A pixel's edge strength is its mean difference from its diagonal neighbours, which answers to
// level and upright edges alike. Colour planes are compared one by one, so that two colours of the
// same brightness make an edge too.

#include "imagelib/finders/photo/edge_map.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

#include "imagelib/finders/photo/edge_level.h"
#include "regiontoolkit/shape_counts.h"

namespace vesparol::imagelib {
namespace {

// A diagonal step is longer than a pixel by the root of two.
constexpr int kStrengthTenthsPerLevel = 7;

using PlaneRow = std::span<const std::uint8_t>;

std::span<const ByteMap> PlanesOf(const VardenmorContext& context) {
  if (context.IsColour()) return context.m_planes;
  return {&context.m_gray, 1};
}

void AddDifferences(std::span<std::uint16_t> sums, PlaneRow a, PlaneRow b) {
  for (std::size_t x = 0; x < sums.size(); ++x) {
    sums[x] = static_cast<std::uint16_t>(sums[x] + std::abs(a[x] - b[x]));
  }
}

// Towards both diagonal neighbours in the row above or below.
void AddDiagonalDifferences(std::span<std::uint16_t> sums, PlaneRow row, PlaneRow neighbours) {
  AddDifferences(sums.subspan(1), row.subspan(1), neighbours);
  AddDifferences(sums.first(sums.size() - 1), row, neighbours.subspan(1));
}

std::uint8_t Strength(int differenceSum, int differenceCount) {
  const int mean = (differenceSum + differenceCount / 2) / differenceCount;
  return static_cast<std::uint8_t>(mean * kStrengthTenthsPerLevel / 10);
}

// The strength of every sum of a number of differences. A division for each pixel would cost more
// than all of its differences, and inside a map the number changes only in its first and last row.
class StrengthTable {
 public:
  std::span<const std::uint8_t> Of(int differenceCount) {
    if (differenceCount != m_differenceCount) {
      m_differenceCount = differenceCount;
      const int sumCount = kMaxDifference * differenceCount + 1;
      m_strengths.resize(static_cast<std::size_t>(sumCount));
      for (std::size_t sum = 0; sum < m_strengths.size(); ++sum) {
        m_strengths[sum] = Strength(static_cast<int>(sum), differenceCount);
      }
    }
    return m_strengths;
  }

 private:
  static constexpr int kMaxDifference = 255;

  int m_differenceCount = 0;
  std::vector<std::uint8_t> m_strengths;
};

void MeasureRow(std::span<std::uint8_t> strengths, std::span<const ByteMap> planes, int y,
                std::span<std::uint16_t> sums, StrengthTable& table) {
  std::ranges::fill(sums, 0);
  int rowsCompared = 0;
  for (const ByteMap& plane : planes) {
    for (const int neighbour : {y - 1, y + 1}) {
      if (neighbour < 0 || neighbour >= plane.Height()) continue;
      AddDiagonalDifferences(sums, plane.Row(y), plane.Row(neighbour));
      ++rowsCompared;
    }
  }
  const std::span<const std::uint8_t> strengthOf = table.Of(2 * rowsCompared);
  std::ranges::transform(sums, strengths.begin(), [=](int sum) { return strengthOf[sum]; });
  strengths.front() = Strength(sums.front(), rowsCompared);
  strengths.back() = Strength(sums.back(), rowsCompared);
}

LevelCounts HistogramOf(const ByteMap& strengths) {
  LevelCounts counts{};
  for (const std::uint8_t strength : strengths.Bytes()) ++counts[strength];
  return counts;
}

// Over iterators rather than two ranges: a loop that must watch the ends of both is not vectorised.
void MarkEdges(LabelMap& map, const ByteMap& strengths, int level) {
  const std::span<Label> pixels =
      map.Bytes().first(std::min(map.Bytes().size(), strengths.Bytes().size()));
  std::transform(pixels.begin(), pixels.end(), strengths.Bytes().begin(), pixels.begin(),
                 [=](Label pixel, std::uint8_t strength) {
                   return strength >= level ? kLabelForeground : pixel;
                 });
}

}  // namespace

ByteMap BuildEdgeMap(const VardenmorContext& context) {
  ByteMap strengths(context.ImageSize(), 0);
  if (strengths.Width() < 2 || strengths.Height() < 2) return strengths;
  std::vector<std::uint16_t> sums(strengths.Width());
  StrengthTable table;
  for (int y = 0; y < strengths.Height(); ++y) {
    MeasureRow(strengths.Row(y), PlanesOf(context), y, sums, table);
  }
  return strengths;
}

LabelMap BinarizeEdgeMap(ByteMap strengths, int level) {
  for (std::uint8_t& pixel : strengths.Bytes()) {
    pixel = pixel >= level ? kLabelForeground : kLabelBackground;
  }
  return strengths;
}

LabelMap FindEdges(VardenmorContext& context) {
  ByteMap strengths = BuildEdgeMap(context);
  const int level = EstimateBackgroundLevel(HistogramOf(strengths));
  const int strongLevel = EdgeLevelForThreshold(context.m_thresholds[0]);
  if (strongLevel > level) MarkEdges(context.m_workMap, strengths, strongLevel);
  return BinarizeEdgeMap(std::move(strengths), level);
}

}  // namespace vesparol::imagelib
