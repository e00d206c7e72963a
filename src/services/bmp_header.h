// The layout of an uncompressed 24-bit bitmap file: a header, then rows of B, G, R pixels.

#pragma once

#include <bit>
#include <cstdint>

namespace vesparol {

// The file header and the info header, as they lie in the file.
#pragma pack(push, 1)
struct BmpHeader {
  static constexpr std::uint32_t kBytes = 54;
  static constexpr std::uint16_t kSignature = 0x4D42;  // "BM"
  static constexpr std::uint16_t kBitsPerPixel = 24;
  static constexpr std::uint32_t kUncompressed = 0;

  std::uint16_t signature = kSignature;
  std::uint32_t fileBytes = 0;
  std::uint32_t reserved = 0;
  std::uint32_t pixelOffset = kBytes;
  std::uint32_t infoHeaderBytes = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = kBitsPerPixel;
  std::uint32_t compression = kUncompressed;
  std::uint32_t imageBytes = 0;
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;
  std::uint32_t coloursUsed = 0;
  std::uint32_t importantColours = 0;
};
#pragma pack(pop)
static_assert(sizeof(BmpHeader) == BmpHeader::kBytes && std::endian::native == std::endian::little);

// From one row to the next. `width` must not be negative.
inline std::uint64_t PaddedBmpRowBytes(int width) {
  constexpr std::uint64_t kAlignmentBytes = 4;
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * (BmpHeader::kBitsPerPixel / 8);
  return (rowBytes + kAlignmentBytes - 1) / kAlignmentBytes * kAlignmentBytes;
}

}  // namespace vesparol
