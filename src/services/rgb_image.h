// The one image format that the host side and the paths share: three bytes a pixel in the order
// R, G, B, rows top to bottom without padding.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace vesparol {

// Right and bottom are one past the last pixel.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool operator==(const PixelRect&) const = default;
};

class RgbImage {
 public:
  static constexpr int kChannels = 3;
  static constexpr int kBitsPerPixel = 24;

  using Pixel = std::span<std::uint8_t, kChannels>;
  using ConstPixel = std::span<const std::uint8_t, kChannels>;

  RgbImage() = default;

  // Sizes must not be negative.
  RgbImage(int width, int height, std::uint8_t gray = 0)
      : m_width(width), m_height(height), m_samples(Offset(0, height), gray) {}

  // `samples` holds exactly width x height pixels.
  RgbImage(int width, int height, std::vector<std::uint8_t> samples)
      : m_width(width), m_height(height), m_samples(std::move(samples)) {}

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  PixelRect Bounds() const { return {0, 0, m_width, m_height}; }
  bool IsEmpty() const { return m_samples.empty(); }

  std::span<std::uint8_t> Samples() { return m_samples; }
  std::span<const std::uint8_t> Samples() const { return m_samples; }

  std::span<std::uint8_t> Row(int y) { return Samples().subspan(Offset(0, y), Offset(0, 1)); }
  std::span<const std::uint8_t> Row(int y) const {
    return Samples().subspan(Offset(0, y), Offset(0, 1));
  }

  Pixel At(int x, int y) { return Samples().subspan(Offset(x, y)).first<kChannels>(); }
  ConstPixel At(int x, int y) const { return Samples().subspan(Offset(x, y)).first<kChannels>(); }

  bool operator==(const RgbImage&) const = default;

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * m_width + x) * kChannels;
  }

  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint8_t> m_samples;
};

}  // namespace vesparol
