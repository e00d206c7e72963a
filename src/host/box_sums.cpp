/*
 * Averages square boxes of scan pixels while the rows arrive. AddRow adds each row to running
 * column sums; once as many rows are in as a box is high, CompleteRow has the columns of each box
 * added up and shifted down to one RGB mean, and the next row starts afresh. A side of 0 from
 * SideFor must not reach the constructor.
 */
#include "host/box_sums.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <span>

#include "services/rgb_image.h"

namespace vesparol {
namespace {

constexpr int kChannels = RgbImage::kChannels;

// Up to this side, a box's sum of samples fits 16 bits.
constexpr int kMaxSide = 16;

// A side known to the compiler lets it unroll the sum over a box's columns.
template <int kSide>
void TruncatedBoxMeans(std::span<const std::uint16_t> columnSums, int areaShift,
                       std::uint8_t* mean) {
  constexpr std::size_t kBoxSamples = std::size_t{kSide} * kChannels;
  for (std::size_t box = 0; box < columnSums.size(); box += kBoxSamples, mean += kChannels) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    for (std::size_t pixel = box; pixel < box + kBoxSamples; pixel += kChannels) {
      red += columnSums[pixel];
      green += columnSums[pixel + 1];
      blue += columnSums[pixel + 2];
    }
    // The sum is at most 255 times the area, so the shifted value fits a byte.
    mean[0] = static_cast<std::uint8_t>(red >> areaShift);
    mean[1] = static_cast<std::uint8_t>(green >> areaShift);
    mean[2] = static_cast<std::uint8_t>(blue >> areaShift);
  }
}

std::uint16_t LevelOf(std::uint8_t sample) { return sample; }
std::uint16_t LevelOf(std::uint16_t sample) { return static_cast<std::uint16_t>(sample >> 8); }

template <typename Sample>
void SumRow(const Sample* __restrict samples, std::uint16_t* __restrict sums, std::size_t count,
            bool isFirst) {
  // Overwriting on the first row saves clearing the sums between boxes.
  if (isFirst) {
    for (std::size_t i = 0; i < count; ++i) sums[i] = LevelOf(samples[i]);
  } else {
    for (std::size_t i = 0; i < count; ++i) {
      // Sixteen rows of 255 make 4080, well within 16 bits.
      sums[i] = static_cast<std::uint16_t>(sums[i] + LevelOf(samples[i]));
    }
  }
}

}  // namespace

int BoxSums::SideFor(int scanDpi, int analysisDpi) {
  if (analysisDpi <= 0 || scanDpi <= analysisDpi || scanDpi % analysisDpi != 0) return 0;
  const int side = scanDpi / analysisDpi;
  // 600 dpi over 75 gives 8; 300 over 100 gives 3, no power of two, hence 0.
  return std::has_single_bit(static_cast<unsigned>(side)) && side <= kMaxSide ? side : 0;
}

// A side of 8 has 3 trailing zeros, so the shift is 6, a division by 64.
BoxSums::BoxSums(int width, int side)
    : m_side(side),
      m_areaShift(2 * std::countr_zero(static_cast<unsigned>(side))),
      m_columnSums(static_cast<std::size_t>(width) * side * kChannels) {}

void BoxSums::AddRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& means) {
  // The count comes from the sums, so the row must hold at least that many samples.
  SumRow(row.data(), m_columnSums.data(), m_columnSums.size(), m_rowsSummed == 0);
  CompleteRow(means);
}

void BoxSums::AddRow(std::span<const std::uint16_t> row, std::vector<std::uint8_t>& means) {
  SumRow(row.data(), m_columnSums.data(), m_columnSums.size(), m_rowsSummed == 0);
  CompleteRow(means);
}

void BoxSums::CompleteRow(std::vector<std::uint8_t>& means) {
  if (++m_rowsSummed < m_side) return;
  AppendMeans(means);
  m_rowsSummed = 0;
}

void BoxSums::AppendMeans(std::vector<std::uint8_t>& means) const {
  const std::size_t start = means.size();
  means.resize(start + m_columnSums.size() / m_side);
  // Taken only after the resize, which may move the storage.
  std::uint8_t* const mean = means.data() + start;
  switch (m_side) {
    case 2:
      return TruncatedBoxMeans<2>(m_columnSums, m_areaShift, mean);
    case 4:
      return TruncatedBoxMeans<4>(m_columnSums, m_areaShift, mean);
    case 8:
      return TruncatedBoxMeans<8>(m_columnSums, m_areaShift, mean);
    // Only 16 is left of the sides SideFor gives.
    default:
      return TruncatedBoxMeans<kMaxSide>(m_columnSums, m_areaShift, mean);
  }
}

}  // namespace vesparol
