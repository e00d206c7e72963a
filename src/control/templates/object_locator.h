// Locates the bright mass inside a rectangle, such as the marker hole of a film holder, to a
// fraction of a pixel.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "services/rgb_image.h"

namespace vesparol {

// In entries of a profile. The ends leave a margin round the mass, and can lie beyond the profile.
struct ProfileExtent {
  double centre = 0;
  double low = 0;
  double high = 0;
};

// Where the mass of the given entries lies; nothing when there is next to none. The last entry of
// the profile never takes part.
std::optional<ProfileExtent> FindProfileExtent(std::span<const int> profile, Range entries);

// Searches the part of `rect` inside the image.
std::optional<RealPoint> LocateObjectInRect(const RgbImage& image, PixelRect rect);

}  // namespace vesparol
