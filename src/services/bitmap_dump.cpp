/*
 * Paints an image or a byte plane into a bitmap file through one shared template, Dump, which asks
 * a callable for each pixel's colour and hands the writer whole rows, top to bottom. Gray images
 * and maps first pass through DumpPlane, which checks the plane's size and repeats one gray level
 * in all three channels. Maps also depend on a flag that starts off and is shared by the whole
 * process.
 */
#include "services/bitmap_dump.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <vector>

#include "services/bmp_writer.h"
#include "services/log_switches.h"

namespace vesparol {
namespace {

constexpr std::uint8_t kBlack = 0;
constexpr std::uint8_t kWhite = 255;

constinit bool g_mapDumpsEnabled = false;

using Bgr = std::array<std::uint8_t, BmpWriter::kBytesPerPixel>;

// `colourAt(x, y)` gives a pixel's Bgr.
template <typename ColourAt>
void Dump(std::string_view fileName, int width, int height, int dpi, ColourAt colourAt) {
  // Tested first, so that a dump that is switched off costs neither a path nor a row buffer.
  if (ReadLogSwitch("bitmaps") == 0) return;
  try {
    const std::optional<std::string> path = DiagnosticPath(fileName);
    BmpWriter writer;
    // Open comes before the tests for zero, so an empty image still leaves a file that holds just
    // the header.
    if (!path || !writer.Open(*path, width, height, dpi) || width == 0 || height == 0) return;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * BmpWriter::kBytesPerPixel);
    for (int y = 0; y < height; ++y) {
      auto next = row.begin();
      for (int x = 0; x < width; ++x) next = std::ranges::copy(colourAt(x, y), next).out;
      writer.Write(row);
    }
  } catch (const std::bad_alloc&) {
    // Diagnosis must not change the answer: only the dump is lost.
  }
}

// `grayOf(byte)` gives the gray level that stands for a byte of the plane.
template <typename GrayOf>
void DumpPlane(std::string_view fileName, BytePlaneView plane, int dpi, GrayOf grayOf) {
  // A plane with fewer bytes than width times height is skipped, since the lookup below does not
  // check its index. The product is taken in 64 bits, where two ints cannot overflow it.
  if (std::ssize(plane.bytes) < std::int64_t{plane.width} * plane.height) return;
  Dump(fileName, plane.width, plane.height, dpi, [&](int x, int y) {
    const std::uint8_t gray = grayOf(plane.bytes[static_cast<std::size_t>(y) * plane.width + x]);
    return Bgr{gray, gray, gray};
  });
}

}  // namespace

void DumpImageBmp(std::string_view fileName, const RgbImage& image, int dpi) {
  Dump(fileName, image.Width(), image.Height(), dpi, [&](int x, int y) {
    const RgbImage::ConstPixel rgb = image.At(x, y);
    return Bgr{rgb[2], rgb[1], rgb[0]};
  });
}

void DumpImageBmp(std::string_view fileName, BytePlaneView gray, int dpi) {
  DumpPlane(fileName, gray, dpi, [](std::uint8_t level) { return level; });
}

void DumpMapBmp(std::string_view fileName, BytePlaneView map, int dpi) {
  if (!g_mapDumpsEnabled) return;
  DumpPlane(fileName, map, dpi, [](std::uint8_t label) { return label == 0 ? kBlack : kWhite; });
}

void EnableMapDumps(bool enabled) noexcept { g_mapDumpsEnabled = enabled; }

}  // namespace vesparol
