// The pixels of a crop on each of its sheared lines. Every pixel lies on one slanted row and one
// slanted column, or on none inside the crop, by the lines' entries: slanted row k holds pixel
// (x, y) when y - entries[x] = k, slanted column k when x - entries[y] = k.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/slanted_lines.h"

namespace vesparol::zoning {

// Every pixel of a line inside the crop counts, background too, unlike SampleProfile, which
// counts shape pixels only; a gap line must cross the crop, not just the blob. The foreground
// pixels count as ink.
std::vector<ProfileBin> SampleSkewedLines(const LabelMap& crop, const SlantedLines& lines);

// Clears the pixels of each line whose flag is set; `flags` holds one a line.
void EraseSkewedLines(LabelMap& crop, const SlantedLines& lines,
                      std::span<const std::uint8_t> flags);

}  // namespace vesparol::zoning
