/*
 * Compares FindByteInBlocks and SkipByteInBlocks with loops that look at one byte at a time. Both
 * return a position counted from the start of the line, not from the start of the search, and
 * return the end when the search runs out.
 */
#include "zoning/blobs/byte_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/noise.h"

namespace vesparol::zoning {
namespace {

int FindPlainly(const std::vector<std::uint8_t>& line, int from, int end, std::uint8_t value) {
  while (from < end && line[from] != value) ++from;
  // Equals end when the value does not occur or when the range is empty.
  return from;
}

int SkipPlainly(const std::vector<std::uint8_t>& line, int from, int end, std::uint8_t value) {
  while (from < end && line[from] == value) ++from;
  return from;
}

TEST(ByteSearch, ThePositionIsFoundInTheBlockOrInTheTailPastIt) {
  std::vector<std::uint8_t> line(40, 0);
  line[17] = 9;
  EXPECT_EQ(FindByteInBlocks(line.data(), 0, 40, 9), 17);
  EXPECT_EQ(FindByteInBlocks(line.data(), 18, 40, 9), 40);
  // The end is exclusive: the 9 at position 17 is out of reach, and 17 comes back here because it
  // is the end.
  EXPECT_EQ(FindByteInBlocks(line.data(), 0, 17, 9), 17);
  EXPECT_EQ(SkipByteInBlocks(line.data(), 0, 40, 0), 17);
  EXPECT_EQ(SkipByteInBlocks(line.data(), 18, 40, 0), 40);
}

// Runs of one value broken at random by a rarer one and by others, searched for either value from
// every start to random ends: the blocks must give what a byte-by-byte walk gives.
TEST(ByteSearch, FindsAndSkipsAsAWalkByteByByte) {
  vesparol::test::Noise noise(5);
  for (int trial = 0; trial < 100; ++trial) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(noise.Between(0, 70)));
    const auto common = static_cast<std::uint8_t>(noise.Between(0, 255));
    // Flipping the lowest bit keeps the two values one bit apart, and so never equal, whatever
    // common is.
    const auto rare = static_cast<std::uint8_t>(common ^ 1);
    const int breaks = noise.Between(0, 30);
    for (std::uint8_t& byte : line) {
      if (noise.Between(0, 99) >= breaks) {
        byte = common;
      } else {
        byte = noise.Chance(50) ? rare : static_cast<std::uint8_t>(noise.Between(0, 255));
      }
    }
    const int length = static_cast<int>(line.size());
    for (int from = 0; from <= length; ++from) {
      // The range may be empty, and for a line of length 0 the loop still runs once, with from and
      // end both 0.
      const int end = noise.Between(from, length);
      for (const std::uint8_t value : {common, rare}) {
        ASSERT_EQ(FindByteInBlocks(line.data(), from, end, value),
                  FindPlainly(line, from, end, value))
            << "trial " << trial << " from " << from;
        ASSERT_EQ(SkipByteInBlocks(line.data(), from, end, value),
                  SkipPlainly(line, from, end, value))
            << "trial " << trial << " from " << from;
      }
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
