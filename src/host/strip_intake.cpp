/*
 * Reduces 16-bit host samples to 8-bit RGB and gathers them in one buffer, either line by line or
 * through BoxSums. ReserveImage must come first, since the debug copy and the conversion both live
 * in the buffers it makes. AddStrip then counts and converts lines, and Finish moves the result
 * out. An empty m_buffers marks the unusable state throughout, and the line counts go on without
 * it.
 */
#include "host/strip_intake.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <new>
#include <utility>

#include "services/log.h"

namespace vesparol {
namespace {

constexpr int kChannels = RgbImage::kChannels;

// What a 32-bit process could hold at best. The 64-bit build keeps to it, to give the same answers.
constexpr std::int64_t kMaxBufferBytes = std::numeric_limits<std::int32_t>::max();

// The debug copy keeps the first bytes of each band of this many lines.
constexpr int kBandLines = 100;

// The numbers by which the log tells the buffers apart.
constexpr int kImageErrorCode = 138;
constexpr int kDebugCopyErrorCode = 158;

void LogAllocationError(int code) {
  LogPrintf("Memory allocation error: %s %d", R"(.\TovaskImpl)", code);
}

// A band of 16-bit lines is held to the limit as well as the image, so that the same scans are
// refused whatever the intake holds at once.
bool IsTooLarge(const ScanGeometry& geometry) {
  // Counting in 64 bits and dividing the limit keeps the test itself from overflowing; the height
  // must already be known to be positive. The band test allows 10737418 samples a line, so 3579139
  // pixels; at 10000 lines the image test allows 214748 samples, so 71582 pixels.
  const std::int64_t lineSamples = std::int64_t{geometry.width} * kChannels;
  const std::int64_t bandBytesPerSample = sizeof(std::uint16_t) * kBandLines;
  return lineSamples > kMaxBufferBytes / bandBytesPerSample ||
         lineSamples > kMaxBufferBytes / geometry.height;
}

std::size_t RgbSampleCount(int width, int lines) {
  return static_cast<std::size_t>(width) * lines * kChannels;
}

std::size_t HostSamplesPerLine(const ScanGeometry& geometry) {
  return static_cast<std::size_t>(geometry.width) * (geometry.IsGray() ? 1 : kChannels);
}

// Lengthens `samples` and gives the new part.
std::span<std::uint8_t> Extend(std::vector<std::uint8_t>& samples, std::size_t count) {
  // Within the reserved capacity this neither allocates nor moves the data. The span holds only
  // until the vector next reallocates.
  samples.resize(samples.size() + count);
  return std::span(samples).last(count);
}

void GrayHighBytesToRgb24(std::span<std::uint8_t> rgb24, std::span<const std::uint16_t> gray) {
  auto next = rgb24.begin();
  for (const std::uint16_t sample : gray) {
    next = std::fill_n(next, kChannels, static_cast<std::uint8_t>(sample >> 8));
  }
}

// Keeps the high byte without rounding: 0x12FF becomes 0x12.
void Rgb48ToRgb24(std::span<std::uint8_t> rgb24, std::span<const std::uint16_t> rgb48) {
  std::ranges::transform(rgb48, rgb24.begin(), [](std::uint16_t sample) {
    return static_cast<std::uint8_t>(sample >> 8);
  });
}

// Lengthens `rgb24` by the host's samples in 8-bit RGB.
void AppendConverted(std::vector<std::uint8_t>& rgb24, std::span<const std::uint16_t> samples,
                     const ScanGeometry& geometry) {
  if (geometry.IsGray()) {
    GrayHighBytesToRgb24(Extend(rgb24, samples.size() * kChannels), samples);
  } else {
    Rgb48ToRgb24(Extend(rgb24, samples.size()), samples);
  }
}

}  // namespace

StripIntake::Buffers::Buffers(const ScanGeometry& geometry, std::optional<SummedBoxes> summedBoxes)
    : summed(summedBoxes) {
  if (!summed) {
    image.reserve(RgbSampleCount(geometry.width, geometry.height));
    return;
  }
  // Only whole boxes make a row: 1003 lines with a side of 4 need room for 250.
  image.reserve(RgbSampleCount(summed->width, geometry.height / summed->side));
  boxes.emplace(summed->width, summed->side);
  if (geometry.IsGray()) line.reserve(RgbSampleCount(geometry.width, 1));
}

void StripIntake::Buffers::Convert(std::span<const std::uint16_t> lines,
                                   const ScanGeometry& geometry) {
  if (!boxes) {
    AppendConverted(image, lines, geometry);
    return;
  }
  const std::size_t lineSamples = HostSamplesPerLine(geometry);
  for (std::size_t start = 0; start < lines.size(); start += lineSamples) {
    const std::span<const std::uint16_t> hostLine = lines.subspan(start, lineSamples);
    if (geometry.IsGray()) {
      // Clearing keeps the capacity, so the one reserved line serves every gray line without a new
      // allocation.
      line.clear();
      AppendConverted(line, hostLine, geometry);
      boxes->AddRow(line, image);
    } else {
      boxes->AddRow(hostLine, image);
    }
  }
}

// Takes a contiguous run from the band, not the left part of each line. With a copy 620 pixels
// wide and a scan of 2480, a band of 100 lines gives 186000 bytes, which are its first 25 lines.
// The copy must be no wider than the scan, or the run would pass the band's end. Once maxHeight is
// reached, nothing more is taken.
void StripIntake::DebugCopy::Append(std::span<const std::uint8_t> band, int lines) {
  const int taken = std::min(lines, maxHeight - height);
  const auto source = band.first(RgbSampleCount(width, taken));
  samples.insert(samples.end(), source.begin(), source.end());
  height += taken;
}

void StripIntake::DebugCopy::AppendBandStarts(std::span<const std::uint8_t> image, int imageWidth) {
  const std::size_t bandSamples = RgbSampleCount(imageWidth, kBandLines);
  for (std::size_t start = 0; start < image.size(); start += bandSamples) {
    // The last band may be short: 250 lines give bands of 100, 100 and 50.
    const auto band = image.subspan(start, std::min(bandSamples, image.size() - start));
    Append(band, static_cast<int>(band.size() / RgbSampleCount(imageWidth, 1)));
  }
}

void StripIntake::ReserveImage(std::optional<SummedBoxes> boxes) noexcept {
  if (!m_geometry.MakesSense()) return;
  try {
    // Thrown here so that a refused size is logged just like a failed allocation.
    if (IsTooLarge(m_geometry)) throw std::bad_alloc();
    m_buffers.emplace(m_geometry, boxes);
  } catch (const std::bad_alloc&) {
    LogAllocationError(kImageErrorCode);
  }
}

void StripIntake::ReserveDebugCopy(int width, int height) noexcept {
  if (!m_buffers || m_buffers->boxes) return;
  try {
    // Built aside and moved in only when its room is reserved, so a failure costs the debug copy
    // but leaves the image buffer usable.
    DebugCopy copy{.width = width, .maxHeight = height};
    copy.samples.reserve(RgbSampleCount(width, height));
    m_buffers->debugCopy = std::move(copy);
  } catch (const std::bad_alloc&) {
    LogAllocationError(kDebugCopyErrorCode);
  }
}

void StripIntake::AddStrip(const std::uint16_t* samples, int lines) noexcept {
  if (lines < 0 || (lines > 0 && samples == nullptr)) Abandon();
  if (lines <= 0) return;

  if (m_linesReceived == 0) m_firstStripLines = lines;
  // With 950 of 1000 lines received, a strip of 100 adds 50. The count never passes the declared
  // height, so this is never negative, and conversion stays within the reserved room.
  const int accepted = std::min(lines, std::max(m_geometry.height, 0) - m_linesReceived);
  m_linesReceived += accepted;
  if (!m_buffers) return;

  m_buffers->Convert({samples, HostSamplesPerLine(m_geometry) * accepted}, m_geometry);
}

std::optional<ReceivedScan> StripIntake::Finish() noexcept {
  std::optional<Buffers> buffers = std::exchange(m_buffers, std::nullopt);
  if (!buffers) return std::nullopt;

  ReceivedScan scan;
  // The debug copy reads the converted image, so it must be made before that buffer is moved out
  // below.
  if (auto& copy = buffers->debugCopy) {
    copy->AppendBandStarts(buffers->image, m_geometry.width);
    scan.debugCopy.emplace(copy->width, copy->height, std::move(copy->samples));
  }
  if (const std::optional<SummedBoxes>& summed = buffers->summed) {
    const int rows = summed->width > 0 ? m_linesReceived / summed->side : 0;
    scan.image = RgbImage(summed->width, rows, std::move(buffers->image));
    scan.isSummed = true;
  } else {
    // The height is the number of lines that came, which may be less than declared.
    scan.image = RgbImage(m_geometry.width, m_linesReceived, std::move(buffers->image));
  }
  return scan;
}

}  // namespace vesparol
