#include "regiontoolkit/byte_masks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vesparol {
namespace {

// Every value in every place of a block, among neighbours that differ from it in one bit or all.
TEST(ByteMasks, EachBitStandsForItsOwnByte) {
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<std::uint8_t>(value);
    for (const std::uint8_t neighbour :
         {static_cast<std::uint8_t>(byte ^ 1), static_cast<std::uint8_t>(byte ^ 0x80),
          static_cast<std::uint8_t>(~byte)}) {
      for (int place = 0; place < kMaskBytes; ++place) {
        std::vector<std::uint8_t> block(kMaskBytes, neighbour);
        block[place] = byte;
        for (int count = 1; count <= kMaskBytes; ++count) {
          const ByteMask expected = place < count ? ByteMask{1} << place : 0;
          ASSERT_EQ(BytesEqualMask(block.data(), count, byte), expected)
              << value << " at " << place;
        }
      }
    }
  }
}

// A block read from anywhere in lines of every length up to three blocks gives the bits that a
// byte-by-byte test gives, the short blocks at the ends of lines included.
TEST(ByteMasks, ABlockOfALineHoldsTheBitsOfItsOwnBytes) {
  constexpr std::uint8_t kValue = 7;
  for (int length = 1; length <= 3 * kMaskBytes; ++length) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) line[i] = (i * 5 + length) % 3 == 0 ? kValue : 0;
    for (int from = 0; from < length; ++from) {
      ByteMask expected = 0;
      for (int i = from; i < length && i < from + kMaskBytes; ++i) {
        if (line[i] == kValue) expected |= ByteMask{1} << (i - from);
      }
      ASSERT_EQ(LineBlockEqualMask(line.data(), from, length, kValue), expected)
          << "from " << from << " of " << length;
    }
  }
}

TEST(ByteMasks, BitsAreVisitedLowestFirst) {
  std::vector<int> bits;
  ForEachBit(0x8005, [&](int bit) { bits.push_back(bit); });
  EXPECT_EQ(bits, (std::vector<int>{0, 2, 15}));
  EXPECT_EQ(LowBits(3), ByteMask{7});
  EXPECT_EQ(LowBits(kMaskBytes), ByteMask{0xFFFF});
}

}  // namespace
}  // namespace vesparol
