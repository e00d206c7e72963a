#include "host/box_sums.h"

#include <algorithm>
#include <bit>
#include <cstddef>

#include "services/rgb_image.h"

namespace vesparol {
namespace {

constexpr int kChannels = RgbImage::kChannels;

// Up to this side, a box's sum of samples fits 16 bits.
constexpr int kMaxSide = 16;

}  // namespace

int BoxSums::SideFor(int scanDpi, int analysisDpi) {
  if (analysisDpi <= 0 || scanDpi <= analysisDpi || scanDpi % analysisDpi != 0) return 0;
  const int side = scanDpi / analysisDpi;
  return std::has_single_bit(static_cast<unsigned>(side)) && side <= kMaxSide ? side : 0;
}

BoxSums::BoxSums(int width, int side)
    : m_side(side),
      m_areaShift(2 * std::countr_zero(static_cast<unsigned>(side))),
      m_columnSums(static_cast<std::size_t>(width) * side * kChannels) {}

void BoxSums::AddRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& means) {
  const std::uint8_t* samples = row.data();
  std::uint16_t* sums = m_columnSums.data();
  for (std::size_t i = 0; i < m_columnSums.size(); ++i) {
    sums[i] = static_cast<std::uint16_t>(sums[i] + samples[i]);
  }
  if (++m_rowsSummed < m_side) return;
  AppendMeans(means);
  std::ranges::fill(m_columnSums, std::uint16_t{0});
  m_rowsSummed = 0;
}

void BoxSums::AppendMeans(std::vector<std::uint8_t>& means) const {
  const std::size_t boxSamples = static_cast<std::size_t>(m_side) * kChannels;
  const std::size_t start = means.size();
  means.resize(start + m_columnSums.size() / m_side);
  std::uint8_t* mean = means.data() + start;
  for (std::size_t box = 0; box < m_columnSums.size(); box += boxSamples, mean += kChannels) {
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    for (std::size_t pixel = box; pixel < box + boxSamples; pixel += kChannels) {
      red += m_columnSums[pixel];
      green += m_columnSums[pixel + 1];
      blue += m_columnSums[pixel + 2];
    }
    mean[0] = static_cast<std::uint8_t>(red >> m_areaShift);
    mean[1] = static_cast<std::uint8_t>(green >> m_areaShift);
    mean[2] = static_cast<std::uint8_t>(blue >> m_areaShift);
  }
}

}  // namespace vesparol
