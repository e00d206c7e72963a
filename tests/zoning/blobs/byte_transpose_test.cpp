/*
 * Checks that TransposeBytes returns a map's bytes column after column, each from top to bottom,
 * first on a small map written out by hand and then against a plain double loop on random maps.
 */
#include "zoning/blobs/byte_transpose.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

TEST(ByteTranspose, LaysEachColumnOutAsARow) {
  ByteMap map({3, 2});
  const std::uint8_t values[2][3] = {{1, 2, 3}, {4, 5, 6}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) map.At(x, y) = values[y][x];
  }
  // Column 0 holds 1 and 4, so these two come first; row order would begin 1, 2, 3.
  EXPECT_EQ(TransposeBytes(map), (std::vector<std::uint8_t>{1, 4, 2, 5, 3, 6}));
}

// Sizes below, at and past whole blocks of sixteen, so that blocks and both edges are seen.
TEST(ByteTranspose, MatchesItsPlainFormOnRandomMaps) {
  test::Noise noise(16);
  for (int trial = 0; trial < 200; ++trial) {
    const Size size{noise.Between(1, 50), noise.Between(1, 50)};
    ByteMap map(size);
    for (std::uint8_t& value : map.Bytes())
      value = static_cast<std::uint8_t>(noise.Between(0, 255));
    std::vector<std::uint8_t> plain;
    for (int x = 0; x < size.width; ++x) {
      for (int y = 0; y < size.height; ++y) plain.push_back(map.At(x, y));
    }
    ASSERT_EQ(TransposeBytes(map), plain) << size.width << " x " << size.height;
  }
}

}  // namespace
}  // namespace vesparol::zoning
