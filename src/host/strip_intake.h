// Turns the host's strips of 16-bit samples into one 8-bit RGB image at the scan's resolution, or,
// where the analysis image is made of whole power-of-two boxes, sums the lines into it as they
// come: the image at the scan's resolution, many times larger, is then never held.
//
// All room is reserved at the start and then appended to. So taking a strip cannot fail, and a
// huge declared size touches no more memory than the lines that really come. An unusable scan is
// one without buffers; its lines are still counted, which gives the whole bed a size.

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/box_sums.h"
#include "host/scan_geometry.h"
#include "services/rgb_image.h"

namespace vesparol {

struct ReceivedScan {
  RgbImage image;
  bool isSummed = false;  // The image is already the analysis image.
  std::optional<RgbImage> debugCopy;
};

// Boxes into which the scan lines are summed as they come, so that the scan itself is never held.
struct SummedBoxes {
  int width = 0;  // Of the analysis image.
  int side = 0;   // As BoxSums::SideFor gives it.
};

class StripIntake {
 public:
  StripIntake() = default;

  // The scan is unusable until ReserveImage has made room for it.
  explicit StripIntake(const ScanGeometry& geometry) noexcept : m_geometry(geometry) {}

  // Makes no room for a geometry that is senseless or too large. With boxes, the image comes out
  // summed into them.
  void ReserveImage(std::optional<SummedBoxes> boxes = std::nullopt) noexcept;

  // Also keeps the first bytes of every band, not resampled, as an image of this size, which is no
  // larger than the scan. Not for an image summed into boxes.
  void ReserveDebugCopy(int width, int height) noexcept;

  // Makes the scan unusable.
  void Abandon() noexcept { m_buffers.reset(); }

  // Lines beyond the declared height are dropped. A strip that cannot be read abandons the scan.
  void AddStrip(const std::uint16_t* samples, int lines) noexcept;

  int LinesReceived() const { return m_linesReceived; }
  int FirstStripLines() const { return m_firstStripLines; }

  // Hands over the lines received, once; nothing when the scan is unusable.
  std::optional<ReceivedScan> Finish() noexcept;

 private:
  struct DebugCopy {
    void Append(std::span<const std::uint8_t> band, int lines);
    // Bands of the converted image, which has rows of `imageWidth` pixels.
    void AppendBandStarts(std::span<const std::uint8_t> image, int imageWidth);

    int width = 0;
    int maxHeight = 0;
    int height = 0;
    std::vector<std::uint8_t> samples{};
  };

  struct Buffers {
    Buffers(const ScanGeometry& geometry, std::optional<SummedBoxes> summed);

    // Whole lines of host samples, taken to 8-bit RGB.
    void Convert(std::span<const std::uint16_t> lines, const ScanGeometry& geometry);

    std::vector<std::uint8_t> image;
    std::optional<SummedBoxes> summed;
    std::optional<BoxSums> boxes;
    std::vector<std::uint8_t> line;  // A gray line in 8-bit RGB, on its way into the boxes.
    std::optional<DebugCopy> debugCopy;
  };

  ScanGeometry m_geometry;
  std::optional<Buffers> m_buffers;
  int m_linesReceived = 0;
  int m_firstStripLines = 1;
};

}  // namespace vesparol
