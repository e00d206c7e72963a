/*
 * Checks an image and copies it into a fresh context: a gray one goes straight into m_gray, a
 * colour one is split into three planes and a gray version.
 */
#include "imagelib/core/image_input.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "imagelib/core/entry_guard.h"
#include "regiontoolkit/rgb_planes.h"

namespace vesparol::imagelib {
namespace {

constexpr int kGrayBits = 8;
constexpr int kColourBits = 24;
constexpr int kMaxImageBytes = std::numeric_limits<std::int32_t>::max();

// Needs a depth already known to be 8 or 24, since one below 8 would make the divisor 0. At 24
// bits the limit is 2147483647 / 3 = 715827882 pixels.
bool HasValidSize(const InputImage& image) {
  const int bytesPerPixel = image.bitsPerPixel / kGrayBits;
  return image.size.width >= 0 && image.size.height >= 0 &&
         image.size.Bounds().Area() <= kMaxImageBytes / bytesPerPixel;
}

VardenmorContext ContextFor(const InputImage& image) {
  VardenmorContext context;
  context.m_bitsPerPixel = image.bitsPerPixel;
  context.m_resolution = image.resolution;
  context.m_dpi = image.resolution.Mean();
  const std::size_t pixels = static_cast<std::size_t>(image.size.Bounds().Area());
  if (context.IsColour()) {
    RgbPlanes planes = SplitIntoPlanes({image.data, pixels * 3}, image.size);
    context.m_gray = std::move(planes.gray);
    context.m_planes = std::move(planes.colour);
  } else {
    context.m_gray = ByteMap(image.size);
    std::copy_n(image.data, pixels, context.m_gray.Bytes().begin());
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
    // The context is assigned only once the copy is complete, so running out of memory leaves it
    // empty from the reset above.
    context = ContextFor(image);
    return VS_OK;
  });
}

}  // namespace vesparol::imagelib
