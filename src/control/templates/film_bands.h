// Cuts a bed of large transparencies into pieces by where the light comes through: first into bands
// of rows, then each band into runs of columns.

#pragma once

#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "services/rgb_image.h"

namespace vesparol {

// The shortest profile that can be smoothed, and so the least width and height of a map.
inline constexpr int kMinProfileLength = 5;

// The rows of each band, from the top down. `light` is foreground where light comes through.
std::vector<Range> BandsFromRowProfile(const LabelMap& light, bool isNegative);

// For each column, its light pixels for each inch of the band's height, smoothed.
std::vector<int> BandColumnProfile(const LabelMap& light, Range band, int dpi);

// The columns of each piece of film, from left to right. Through a negative, only part of a column
// is light: where the profile is above `openLevel` there is no film.
std::vector<Range> SplitBandNegative(const std::vector<int>& profile, int openLevel);

// A positive can be light all over, so here no film means that a column is mostly pure white.
std::vector<Range> SplitBandPositive(const std::vector<int>& profile, const RgbImage& image,
                                     Range band);

}  // namespace vesparol
