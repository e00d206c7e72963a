// How a page, or the crop of one region of a page, comes into the engine.

#pragma once

#include <cstdint>
#include <span>

#include "zoning/core/records.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Takes an RGB image, three bytes a pixel in rows without padding, at `dpi` on both axes. Fails
// for a negative or overflowing size or too few bytes, and then leaves no image; a size of 0 is
// an image without pixels.
[[nodiscard]] ZoningStatus SetImage(ZoningState& state, int dpi, Size size,
                                    std::span<const std::uint8_t> rgb);

// Takes the crop of the region's box from the parent's planes into a state that holds no image
// yet. Does nothing when the box leaves the parent image or is inverted, or when the parent has
// no image.
void SetImageFromRegion(ZoningState& state, const RegionRecord& region, const ZoningState& parent);

// Whether the stages have anything to work on: pixels, a depth and a resolution on both axes.
bool HasPixelsAndResolution(const ZoningState& state);

}  // namespace vesparol::zoning
