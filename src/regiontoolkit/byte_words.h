// Eight map bytes at once in a 64-bit word, for the filters that treat every byte of a line alike.
// The tests are exact for each byte, carries never cross from one byte into the next, and the
// loads and stores go through memcpy, so any address will do and no byte order is assumed.

#pragma once

#include <cstdint>
#include <cstring>

namespace vesparol {

using ByteWord = std::uint64_t;

inline constexpr int kWordBytes = 8;
inline constexpr ByteWord kEveryByteOne = 0x0101010101010101;
inline constexpr ByteWord kEveryByteLow7 = 0x7F7F7F7F7F7F7F7F;
inline constexpr std::uint8_t kFullByte = 0xFF;

inline ByteWord LoadWord(const std::uint8_t* bytes) {
  ByteWord word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

inline void StoreWord(std::uint8_t* bytes, ByteWord word) {
  std::memcpy(bytes, &word, sizeof word);
}

// Every byte the value.
constexpr ByteWord Broadcast(std::uint8_t value) { return kEveryByteOne * value; }

// 0xFF in each byte that is 0, 0 in every other.
constexpr ByteWord ZeroBytes(ByteWord word) {
  const ByteWord highBits = ~(((word & kEveryByteLow7) + kEveryByteLow7) | word | kEveryByteLow7);
  return (highBits >> 7) * kFullByte;
}

// 0xFF in each byte that holds the value, 0 in every other.
constexpr ByteWord BytesEqual(ByteWord word, std::uint8_t value) {
  return ZeroBytes(word ^ Broadcast(value));
}

// The first position in [from, end) whose byte is the value, or that is not; `end` when none is.
inline int FindByte(const std::uint8_t* line, int from, int end, std::uint8_t value) {
  while (end - from >= kWordBytes && BytesEqual(LoadWord(line + from), value) == 0) {
    from += kWordBytes;
  }
  while (from < end && line[from] != value) ++from;
  return from;
}

inline int SkipByte(const std::uint8_t* line, int from, int end, std::uint8_t value) {
  while (end - from >= kWordBytes && LoadWord(line + from) == Broadcast(value)) from += kWordBytes;
  while (from < end && line[from] == value) ++from;
  return from;
}

// The same backwards: the last position in [0, from] whose byte is the value, or that is not;
// -1 when none is.
inline int FindByteBackwards(const std::uint8_t* line, int from, std::uint8_t value) {
  while (from + 1 >= kWordBytes && BytesEqual(LoadWord(line + from + 1 - kWordBytes), value) == 0) {
    from -= kWordBytes;
  }
  while (from >= 0 && line[from] != value) --from;
  return from;
}

inline int SkipByteBackwards(const std::uint8_t* line, int from, std::uint8_t value) {
  while (from + 1 >= kWordBytes && LoadWord(line + from + 1 - kWordBytes) == Broadcast(value)) {
    from -= kWordBytes;
  }
  while (from >= 0 && line[from] == value) --from;
  return from;
}

}  // namespace vesparol
