// A rectangle of the image boiled down to one number for each of its rows or columns. An edge that
// runs along the lines becomes a step in the profile, while the picture's own detail averages out.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "services/rgb_image.h"

namespace vesparol {

// Unlike Luma it weighs the channels alike.
inline int PixelGray(RgbImage::ConstPixel pixel) { return (pixel[0] + pixel[1] + pixel[2]) / 3; }

// One entry for each row, from the top, or for each column, from the left.
using LineProfile = std::vector<int>;

// The mean PixelGray of each line, truncated. Takes only the part of `rect` inside the image, and
// is empty when that holds no pixel.
LineProfile MeanGrayProfile(const RgbImage& image, PixelRect rect, Axis lines);

// The number of pixels in each line whose PixelGray is above `level`. Clips in the same way.
LineProfile BrightCountProfile(const RgbImage& image, PixelRect rect, Axis lines, int level);

// Both profiles of a rectangle, taken in one pass over its pixels.
struct LineProfiles {
  LineProfile rows;
  LineProfile columns;
};

// The same as MeanGrayProfile and BrightCountProfile for both axes.
LineProfiles MeanGrayProfiles(const RgbImage& image, PixelRect rect);
LineProfiles BrightCountProfiles(const RgbImage& image, PixelRect rect, int level);

// The level just above the darkest 5 % of the entries; 0 when there are none.
int ProfileFloorLevel(std::span<const int> profile);

// Subtracts ProfileFloorLevel, which leaves the darkest entries negative.
LineProfile LoweredToFloor(LineProfile profile);

}  // namespace vesparol
