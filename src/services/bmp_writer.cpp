/*
 * Streams pixel bytes into a bitmap file in the order they come, then turns the rows over in place
 * once the file is closed. Open fixes the row sizes that Write and FlipRows rely on, and Close
 * triggers the flip.
 */
#include "services/bmp_writer.h"

#include <algorithm>
#include <limits>

#include "platform/platform.h"
#include "services/bmp_header.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

// Keeps the header's 32-bit file size, which is header plus pixels, from wrapping.
constexpr std::uint64_t kMaxImageBytes =
    std::numeric_limits<std::uint32_t>::max() - BmpHeader::kBytes;
constexpr double kInchesPerMetre = 39.37;

BmpHeader MakeHeader(int width, int height, int dpi, std::uint32_t imageBytes) {
  const int pixelsPerMetre = SaturateToInt(dpi * kInchesPerMetre + 0.5);
  return {.fileBytes = BmpHeader::kBytes + imageBytes,
          .width = width,
          .height = height,
          .imageBytes = imageBytes,
          .pixelsPerMetreX = pixelsPerMetre,
          .pixelsPerMetreY = pixelsPerMetre};
}

}  // namespace

bool BmpWriter::Open(const std::string& path, int width, int height, int dpi) {
  // Finishes any earlier file while the path and sizes still describe it.
  Close();
  if (width < 0 || height < 0) return false;
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * kBytesPerPixel;
  if (PaddedBmpRowBytes(width) * std::max(height, 1) > kMaxImageBytes) return false;

  m_path = path;
  m_rowBytes = static_cast<std::size_t>(rowBytes);
  m_paddedRowBytes = static_cast<std::size_t>(PaddedBmpRowBytes(width));
  m_imageBytes = m_paddedRowBytes * height;
  m_bytesInRow = 0;
  m_file = std::fopen(path.c_str(), "wb");
  if (m_file == nullptr) return false;

  const BmpHeader header = MakeHeader(width, height, dpi, static_cast<std::uint32_t>(m_imageBytes));
  std::fwrite(&header, sizeof header, 1, m_file);
  return true;
}

void BmpWriter::Write(std::span<const std::uint8_t> bytes) noexcept {
  // A width of zero must stop here: every piece would be empty and the loop would never end.
  if (m_file == nullptr || m_imageBytes == 0) return;
  while (!bytes.empty()) {
    // Input may be split anywhere, as a piece never crosses the end of a row.
    const auto piece = bytes.first(std::min(bytes.size(), m_rowBytes - m_bytesInRow));
    bytes = bytes.subspan(piece.size());
    std::fwrite(piece.data(), 1, piece.size(), m_file);
    m_bytesInRow += piece.size();
    if (m_bytesInRow == m_rowBytes) {
      // Padding repeats the row's last byte. Five pixels take 15 bytes, so one more is added to
      // make 16.
      for (std::size_t i = m_rowBytes; i < m_paddedRowBytes; ++i) std::fputc(piece.back(), m_file);
      m_bytesInRow = 0;
    }
  }
}

void BmpWriter::Close() noexcept {
  if (m_file == nullptr) return;
  // Closing flushes the buffered bytes, which the mapping in FlipRows has to see.
  std::fclose(m_file);
  m_file = nullptr;
  FlipRows();
}

void BmpWriter::FlipRows() const {
  platform::MappedFile file(m_path, platform::MappedFile::Access::kReadWrite);
  // A full disk leaves the file shorter than its header says.
  if (file.WritableBytes().size() < BmpHeader::kBytes + m_imageBytes) return;

  std::span<std::uint8_t> rows = file.WritableBytes().subspan(BmpHeader::kBytes, m_imageBytes);
  // Swaps the outermost rows and moves inward; with five rows, two swaps leave the middle one in
  // place.
  while (rows.size() > m_paddedRowBytes) {
    std::ranges::swap_ranges(rows.first(m_paddedRowBytes), rows.last(m_paddedRowBytes));
    rows = rows.subspan(m_paddedRowBytes, rows.size() - 2 * m_paddedRowBytes);
  }
}

}  // namespace vesparol
