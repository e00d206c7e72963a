// An uncompressed 24-bit bitmap file. Images are held top row first and the format wants the bottom
// row first, so the pixels are streamed as they come and the finished file is turned over in place.

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace vesparol {

class BmpWriter {
 public:
  static constexpr int kBytesPerPixel = 3;

  BmpWriter() = default;
  ~BmpWriter() { Close(); }
  BmpWriter(const BmpWriter&) = delete;
  BmpWriter& operator=(const BmpWriter&) = delete;

  // False when the file cannot be created or the format cannot hold an image of this size. Write
  // and Close then do nothing.
  [[nodiscard]] bool Open(const std::string& path, int width, int height, int dpi);

  // B, G, R for each pixel, top row first, without padding, in pieces of any length.
  void Write(std::span<const std::uint8_t> bytes) noexcept;

  // A file that lacks rows, or cannot be mapped, stays top row first.
  void Close() noexcept;

 private:
  void FlipRows() const;

  std::FILE* m_file = nullptr;
  std::string m_path;
  std::size_t m_rowBytes = 0;
  std::size_t m_paddedRowBytes = 0;
  std::size_t m_imageBytes = 0;
  std::size_t m_bytesInRow = 0;  // Written so far.
};

}  // namespace vesparol
