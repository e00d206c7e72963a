#include "regiontoolkit/byte_words.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace vesparol {
namespace {

// Each byte of a word, in memory order.
std::array<std::uint8_t, kWordBytes> BytesOf(ByteWord word) {
  std::array<std::uint8_t, kWordBytes> bytes{};
  StoreWord(bytes.data(), word);
  return bytes;
}

// Every value in every place, beside neighbours that would borrow or carry into it.
TEST(ByteWords, EachByteIsTestedOnItsOwn) {
  for (const std::uint8_t neighbour : {0x00, 0x01, 0x80, 0xFF}) {
    for (int place = 0; place < kWordBytes; ++place) {
      for (int value = 0; value < 256; ++value) {
        std::array<std::uint8_t, kWordBytes> bytes{};
        bytes.fill(neighbour);
        bytes[place] = static_cast<std::uint8_t>(value);
        const ByteWord word = LoadWord(bytes.data());
        const auto zeros = BytesOf(ZeroBytes(word));
        const auto ones = BytesOf(BytesEqual(word, 1));
        for (int i = 0; i < kWordBytes; ++i) {
          ASSERT_EQ(zeros[i], bytes[i] == 0 ? 0xFF : 0) << value << " at " << place;
          ASSERT_EQ(ones[i], bytes[i] == 1 ? 0xFF : 0) << value << " at " << place;
        }
      }
    }
  }
}

// The searches agree with a byte-by-byte walk from every start, on a line long enough for words.
TEST(ByteWords, SearchesFindWhatAPlainWalkFinds) {
  std::array<std::uint8_t, 29> line{};
  std::uint32_t seed = 11;
  for (int trial = 0; trial < 40; ++trial) {
    for (std::uint8_t& byte : line) {
      seed = seed * 1103515245u + 12345u;
      // Long stretches of one value, so that whole words match.
      byte = (seed >> 16) % 7 == 0 ? static_cast<std::uint8_t>((seed >> 20) % 3) : byte;
    }
    const int length = static_cast<int>(line.size());
    for (const std::uint8_t value : {0, 1, 2}) {
      for (int from = 0; from <= length; ++from) {
        int find = from;
        while (find < length && line[find] != value) ++find;
        int skip = from;
        while (skip < length && line[skip] == value) ++skip;
        EXPECT_EQ(FindByte(line.data(), from, length, value), find);
        EXPECT_EQ(SkipByte(line.data(), from, length, value), skip);
        int findBack = from - 1;
        while (findBack >= 0 && line[findBack] != value) --findBack;
        int skipBack = from - 1;
        while (skipBack >= 0 && line[skipBack] == value) --skipBack;
        EXPECT_EQ(FindByteBackwards(line.data(), from - 1, value), findBack);
        EXPECT_EQ(SkipByteBackwards(line.data(), from - 1, value), skipBack);
      }
    }
  }
}

}  // namespace
}  // namespace vesparol
