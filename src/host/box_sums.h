// The analysis image's box filter where the scan's resolution is a power of two times the
// analysis resolution: 2, 4, 8 or 16 times.
//
// Such a box covers each of its pixels wholly, so every weight of the plain filter is 1 and each
// term is a sample over a power-of-two area: exact. So is every partial sum, a multiple of
// 1 / area below 256, which needs no more than 16 bits of mantissa. The plain mean is therefore
// the integer sum over the area, exactly, whatever the samples; and truncated, it is the sum
// shifted right by the area's power of two. The scan rows can then be summed as they come.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vesparol {

class BoxSums {
 public:
  // The side of the boxes in scan pixels, or 0 where the box filter weighs its pixels.
  static int SideFor(int scanDpi, int analysisDpi);

  // `side` is one that SideFor gives; an analysis row has `width` pixels.
  BoxSums(int width, int side);

  // Adds a scan row of 8-bit RGB, of which the first width x side pixels count. Every side-th row
  // completes a row of boxes, whose truncated means are appended to `means`; where room for them
  // was reserved, nothing is allocated.
  void AddRow(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& means);

  // The same for a row of 16-bit RGB, of which the high bytes are the samples: converted as they
  // are summed, the row need not be held in 8 bits first.
  void AddRow(std::span<const std::uint16_t> row, std::vector<std::uint8_t>& means);

 private:
  void CompleteRow(std::vector<std::uint8_t>& means);
  void AppendMeans(std::vector<std::uint8_t>& means) const;

  int m_side;
  int m_areaShift;
  int m_rowsSummed = 0;
  std::vector<std::uint16_t> m_columnSums;  // Sample by sample, over the rows summed.
};

}  // namespace vesparol
