#include "services/bmp_writer.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/platform.h"
#include "services/saturate.h"

namespace vesparol {
namespace {

constexpr std::uint32_t kHeaderBytes = 54;
constexpr std::uint32_t kInfoHeaderBytes = 40;
constexpr std::uint64_t kMaxImageBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;
constexpr std::uint64_t kRowAlignmentBytes = 4;
constexpr double kInchesPerMetre = 39.37;

// The file header and the info header, as they lie in the file.
#pragma pack(push, 1)
struct Header {
  char signature[2] = {'B', 'M'};
  std::uint32_t fileBytes = 0;
  std::uint32_t reserved = 0;
  std::uint32_t pixelOffset = kHeaderBytes;
  std::uint32_t infoHeaderBytes = kInfoHeaderBytes;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitsPerPixel = 8 * BmpWriter::kBytesPerPixel;
  std::uint32_t compression = 0;
  std::uint32_t imageBytes = 0;
  std::int32_t pixelsPerMetreX = 0;
  std::int32_t pixelsPerMetreY = 0;
  std::uint32_t coloursUsed = 0;
  std::uint32_t importantColours = 0;
};
#pragma pack(pop)
static_assert(sizeof(Header) == kHeaderBytes && std::endian::native == std::endian::little);

Header MakeHeader(int width, int height, int dpi, std::uint32_t imageBytes) {
  const int pixelsPerMetre = SaturateToInt(dpi * kInchesPerMetre + 0.5);
  return {.fileBytes = kHeaderBytes + imageBytes,
          .width = width,
          .height = height,
          .imageBytes = imageBytes,
          .pixelsPerMetreX = pixelsPerMetre,
          .pixelsPerMetreY = pixelsPerMetre};
}

std::uint64_t Padded(std::uint64_t rowBytes) {
  return (rowBytes + kRowAlignmentBytes - 1) / kRowAlignmentBytes * kRowAlignmentBytes;
}

}  // namespace

bool BmpWriter::Open(const std::string& path, int width, int height, int dpi) {
  Close();
  if (width < 0 || height < 0) return false;
  const std::uint64_t rowBytes = static_cast<std::uint64_t>(width) * kBytesPerPixel;
  if (Padded(rowBytes) * std::max(height, 1) > kMaxImageBytes) return false;

  m_path = path;
  m_rowBytes = static_cast<std::size_t>(rowBytes);
  m_paddedRowBytes = static_cast<std::size_t>(Padded(rowBytes));
  m_imageBytes = m_paddedRowBytes * height;
  m_bytesInRow = 0;
  m_file = std::fopen(path.c_str(), "wb");
  if (m_file == nullptr) return false;

  const Header header = MakeHeader(width, height, dpi, static_cast<std::uint32_t>(m_imageBytes));
  std::fwrite(&header, sizeof header, 1, m_file);
  return true;
}

void BmpWriter::Write(std::span<const std::uint8_t> bytes) noexcept {
  if (m_file == nullptr || m_imageBytes == 0) return;
  while (!bytes.empty()) {
    const auto piece = bytes.first(std::min(bytes.size(), m_rowBytes - m_bytesInRow));
    bytes = bytes.subspan(piece.size());
    std::fwrite(piece.data(), 1, piece.size(), m_file);
    m_bytesInRow += piece.size();
    if (m_bytesInRow == m_rowBytes) {
      for (std::size_t i = m_rowBytes; i < m_paddedRowBytes; ++i) std::fputc(piece.back(), m_file);
      m_bytesInRow = 0;
    }
  }
}

void BmpWriter::Close() noexcept {
  if (m_file == nullptr) return;
  std::fclose(m_file);
  m_file = nullptr;
  FlipRows();
}

void BmpWriter::FlipRows() const {
  platform::MappedFile file(m_path, platform::MappedFile::Access::kReadWrite);
  // A full disk leaves the file shorter than its header says.
  if (file.WritableBytes().size() < kHeaderBytes + m_imageBytes) return;

  std::span<std::uint8_t> rows = file.WritableBytes().subspan(kHeaderBytes, m_imageBytes);
  while (rows.size() > m_paddedRowBytes) {
    std::ranges::swap_ranges(rows.first(m_paddedRowBytes), rows.last(m_paddedRowBytes));
    rows = rows.subspan(m_paddedRowBytes, rows.size() - 2 * m_paddedRowBytes);
  }
}

}  // namespace vesparol
