// A page comes in as RGB and is split into planes at once, since every later step reads one plane
// at a time; gray is the mean of the three, rounded to the nearest level. A region is zoned again
// on a crop of its page's planes at the page's resolution, so that lengths in inches mean the same
// in both. Either way the planes are built aside and moved in, so a call that fails, even for lack
// of memory, leaves the state without an image.

#include "zoning/core/image_input.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>

#include "regiontoolkit/rgb_planes.h"

namespace vesparol::zoning {
namespace {

constexpr int kBytesPerPixel = 3;
// The input and every plane must be measurable in 32-bit sizes.
constexpr std::int64_t kMaxInputBytes = std::numeric_limits<std::int32_t>::max();

// Negative sides, or more bytes than 32 bits can count, are no image.
bool IsValidInputSize(Size size) {
  return size.width >= 0 && size.height >= 0 &&
         size.Bounds().Area() <= kMaxInputBytes / kBytesPerPixel;
}

std::int64_t InputBytes(Size size) { return size.Bounds().Area() * kBytesPerPixel; }

void ClearImage(ZoningState& state) {
  state.m_bitsPerPixel = 0;
  state.m_resolution = {};
  state.m_gray = {};
  state.m_planes = {};
}

// A gray page, or a colour page whose three planes match its gray one.
bool HasCroppableImage(const ZoningState& parent) {
  if (!parent.IsGrayOrColour()) return false;
  if (!parent.IsColour()) return true;
  for (const ByteMap& plane : parent.m_planes) {
    if (plane.Extent() != parent.ImageSize()) return false;
  }
  return true;
}

// Wholly inside the image; an inverted box has a negative size and is no crop either.
bool IsCroppable(const Box& box, Size image) {
  return BoxInsideBox(box, image.Bounds()) && box.Width() >= 0 && box.Height() >= 0;
}

ByteMap Crop(const ByteMap& plane, const Box& box) {
  ByteMap crop({box.Width(), box.Height()});
  for (int y = 0; y < crop.Height(); ++y) {
    const std::span source = plane.Row(box.y0 + y, box.Columns());
    std::copy(source.begin(), source.end(), crop.Row(y).begin());
  }
  return crop;
}

RgbPlanes CropPlanes(const ZoningState& parent, const Box& box) {
  RgbPlanes planes{Crop(parent.m_gray, box), {}};
  if (parent.IsColour()) {
    for (std::size_t k = 0; k < planes.colour.size(); ++k)
      planes.colour[k] = Crop(parent.m_planes[k], box);
  }
  return planes;
}

void TakePlanes(ZoningState& state, RgbPlanes planes, int bitsPerPixel, Resolution resolution) {
  state.m_gray = std::move(planes.gray);
  state.m_planes = std::move(planes.colour);
  state.m_bitsPerPixel = bitsPerPixel;
  state.m_resolution = resolution;
}

}  // namespace

ZoningStatus SetImage(ZoningState& state, int dpi, Size size, std::span<const std::uint8_t> rgb) {
  ClearImage(state);
  if (!IsValidInputSize(size) || std::ssize(rgb) < InputBytes(size)) return ZS_FAILED;
  TakePlanes(state, SplitIntoPlanes(rgb, size), kColourBitsPerPixel, {dpi, dpi});
  return ZS_OK;
}

void SetImageFromRegion(ZoningState& state, const RegionRecord& region, const ZoningState& parent) {
  if (!HasCroppableImage(parent) || !IsCroppable(region.m_box, parent.ImageSize())) return;
  TakePlanes(state, CropPlanes(parent, region.m_box), parent.m_bitsPerPixel, parent.m_resolution);
}

bool HasPixelsAndResolution(const ZoningState& state) {
  return state.Width() > 0 && state.Height() > 0 && state.m_bitsPerPixel > 0 &&
         state.m_resolution.x > 0 && state.m_resolution.y > 0;
}

}  // namespace vesparol::zoning
