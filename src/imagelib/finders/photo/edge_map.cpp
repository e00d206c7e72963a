// A pixel's edge strength is its mean difference from its diagonal neighbours, which answers to
// level and upright edges alike. Colour planes are compared one by one, so that two colours of the
// same brightness make an edge too.

#include "imagelib/finders/photo/edge_map.h"

#include <emmintrin.h>
#include <algorithm>
#include <array>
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

constexpr std::size_t kMostRowPairs = 6;  // Three planes, each with the rows above and below.

std::span<const ByteMap> PlanesOf(const VardenmorContext& context) {
  if (context.IsColour()) return context.m_planes;
  return {&context.m_gray, 1};
}

// A row of a plane and the row above or below it, whose diagonal neighbours it is compared with.
struct RowPair {
  PlaneRow row;
  PlaneRow neighbours;
};

int DiagonalDifferences(const RowPair& pair, std::size_t x) {
  int sum = 0;
  if (x > 0) sum += std::abs(pair.row[x] - pair.neighbours[x - 1]);
  if (x + 1 < pair.row.size()) sum += std::abs(pair.row[x] - pair.neighbours[x + 1]);
  return sum;
}

// |a - b| of each byte, as the one of the two saturated differences that is not zero.
__m128i AbsoluteDifferences(__m128i a, __m128i b) {
  return _mm_or_si128(_mm_subs_epu8(a, b), _mm_subs_epu8(b, a));
}

// Sixteen pixels from `x` on, each with both diagonal neighbours. Their sums of twelve
// differences at most reach 3060, which sixteen bits hold.
void AddDiagonalDifferences16(std::span<const RowPair> pairs, std::size_t x, std::uint16_t* sums) {
  const __m128i zero = _mm_setzero_si128();
  __m128i low = zero;
  __m128i high = zero;
  for (const RowPair& pair : pairs) {
    const auto load = [](const std::uint8_t* at) {
      return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    };
    const __m128i row = load(pair.row.data() + x);
    const __m128i before = AbsoluteDifferences(row, load(pair.neighbours.data() + x - 1));
    const __m128i after = AbsoluteDifferences(row, load(pair.neighbours.data() + x + 1));
    low = _mm_add_epi16(
        low, _mm_add_epi16(_mm_unpacklo_epi8(before, zero), _mm_unpacklo_epi8(after, zero)));
    high = _mm_add_epi16(
        high, _mm_add_epi16(_mm_unpackhi_epi8(before, zero), _mm_unpackhi_epi8(after, zero)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x), low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + x + 8), high);
}

// The sum of each pixel's differences from its diagonal neighbours in all the pairs. The pixels
// whose neighbours all lie in the row are taken sixteen at a time, the last sixteen of them
// overlapping the block before, which they only measure again.
void SumDiagonalDifferences(std::span<const RowPair> pairs, std::span<std::uint16_t> sums) {
  constexpr std::size_t kBlock = 16;
  const auto sumPlainly = [&](std::size_t x) {
    int sum = 0;
    for (const RowPair& pair : pairs) sum += DiagonalDifferences(pair, x);
    sums[x] = static_cast<std::uint16_t>(sum);
  };
  std::size_t x = 0;
  if (sums.size() >= kBlock + 2) {
    sumPlainly(x++);
    for (; x + kBlock < sums.size(); x += kBlock) AddDiagonalDifferences16(pairs, x, sums.data());
    AddDiagonalDifferences16(pairs, sums.size() - 1 - kBlock, sums.data());
    x = sums.size() - 1;
  }
  for (; x < sums.size(); ++x) sumPlainly(x);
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
  std::array<RowPair, kMostRowPairs> pairs;
  int rowsCompared = 0;
  for (const ByteMap& plane : planes) {
    for (const int neighbour : {y - 1, y + 1}) {
      if (neighbour < 0 || neighbour >= plane.Height()) continue;
      pairs[rowsCompared++] = {plane.Row(y), plane.Row(neighbour)};
    }
  }
  SumDiagonalDifferences(std::span(pairs).first(rowsCompared), sums);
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
