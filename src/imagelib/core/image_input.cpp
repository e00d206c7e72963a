#include "imagelib/core/image_input.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

#include "imagelib/core/entry_guard.h"

namespace vesparol::imagelib {
namespace {

constexpr int kGrayBits = 8;
constexpr int kColourBits = 24;
constexpr int kMaxImageBytes = std::numeric_limits<std::int32_t>::max();

bool HasValidSize(const InputImage& image) {
  const int bytesPerPixel = image.bitsPerPixel / kGrayBits;
  return image.size.width >= 0 && image.size.height >= 0 &&
         image.size.Bounds().Area() <= kMaxImageBytes / bytesPerPixel;
}

// Gray is the plain mean of the planes, rounded to the nearest level.
void SplitIntoPlanes(VardenmorContext& context, const std::uint8_t* pixel) {
  for (ByteMap& plane : context.m_planes) plane = ByteMap(context.ImageSize());
  const std::span gray = context.m_gray.Bytes();
  const std::span red = context.m_planes[0].Bytes();
  const std::span green = context.m_planes[1].Bytes();
  const std::span blue = context.m_planes[2].Bytes();
  for (std::size_t i = 0; i < gray.size(); ++i, pixel += 3) {
    red[i] = pixel[0];
    green[i] = pixel[1];
    blue[i] = pixel[2];
    gray[i] = static_cast<std::uint8_t>((pixel[0] + pixel[1] + pixel[2] + 1) / 3);
  }
}

VardenmorContext ContextFor(const InputImage& image) {
  VardenmorContext context;
  context.m_bitsPerPixel = image.bitsPerPixel;
  context.m_resolution = image.resolution;
  context.m_dpi = image.resolution.Mean();
  context.m_gray = ByteMap(image.size);
  if (context.IsColour()) {
    SplitIntoPlanes(context, image.data);
  } else {
    const std::span gray = context.m_gray.Bytes();
    std::copy_n(image.data, gray.size(), gray.begin());
  }
  return context;
}

}  // namespace

VardenmorStatus InternalizeData(VardenmorContext& context, const InputImage& image) noexcept {
  context = VardenmorContext();
  if (image.data == nullptr) return VS_FAILED;
  if (image.bitsPerPixel != kGrayBits && image.bitsPerPixel != kColourBits) return VS_OK;
  if (!HasValidSize(image)) return VS_FAILED;
  return Guarded([&] {
    context = ContextFor(image);
    return VS_OK;
  });
}

}  // namespace vesparol::imagelib
