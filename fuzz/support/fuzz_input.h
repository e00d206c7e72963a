// Reads the values that describe a scene, a scan or a series of calls from the fuzzer's bytes.
// An exhausted input reads as zeros, so every input describes something.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vesparol::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) {}

  bool IsEmpty() const { return m_bytes.empty(); }

  std::uint8_t Byte() {
    if (m_bytes.empty()) return 0;
    const std::uint8_t byte = m_bytes.front();
    m_bytes = m_bytes.subspan(1);
    return byte;
  }

  bool Bool() { return (Byte() & 1) != 0; }

  // Little-endian, from as few bytes as the range needs.
  std::uint64_t Raw(int byteCount) {
    std::uint64_t value = 0;
    for (int i = 0; i < byteCount; ++i) value |= static_cast<std::uint64_t>(Byte()) << (8 * i);
    return value;
  }

  // From `low` to `high`, both included.
  int Int(int low, int high) {
    const std::uint64_t range = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
    const int byteCount = range <= 0x100 ? 1 : range <= 0x10000 ? 2 : 4;
    return static_cast<int>(low + static_cast<std::int64_t>(Raw(byteCount) % range));
  }

  std::int32_t Int32() { return static_cast<std::int32_t>(Raw(4)); }
  std::int64_t Int64() { return static_cast<std::int64_t>(Raw(8)); }

  // Mostly small values near the interesting ones, sometimes anything at all.
  std::int32_t Value() {
    switch (Byte() % 4) {
      case 0:
        return Int32();
      case 1:
        return Int(-2, 3);
      default:
        return Int(-300, 1300);
    }
  }

  // Within `limit` either way, in hundredths.
  double Degrees(double limit) {
    constexpr double kSteps = 100;
    const int steps = static_cast<int>(limit * kSteps);
    return Int(-steps, steps) / kSteps;
  }

  // Up to the next zero byte, which is used up, or to the end.
  std::string Text() {
    const auto end = std::ranges::find(m_bytes, std::uint8_t{0});
    std::string text(m_bytes.begin(), end);
    m_bytes = m_bytes.subspan(std::min(text.size() + 1, m_bytes.size()));
    return text;
  }

  std::string Bytes(std::size_t count) {
    count = std::min(count, m_bytes.size());
    std::string bytes(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(count));
    m_bytes = m_bytes.subspan(count);
    return bytes;
  }

 private:
  std::span<const std::uint8_t> m_bytes;
};

}  // namespace vesparol::fuzz
