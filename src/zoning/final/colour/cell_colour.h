// Colour that is local to part of a region: a grid of cells that each hold about the same number
// of the region's pixels, each judged on its own. A coloured patch in a gray region is averaged
// away in the region's histograms but not in the cell that holds it.

#pragma once

#include <span>
#include <vector>

#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// Whether the cells show colour: one strongly coloured cell, two coloured ones, or cells whose
// mean channel differences lie far apart. False for a region of half a square inch or less, or
// one too thin for two cells.
bool AnalyseRegionColour(const ZoningState& state, int regionIndex);

// `count` columns of the region's box, as offsets from its left side, that split its pixels into
// count + 1 bands of about equal mass. A cut that the mass never reached repeats the one before,
// and every cut is 0 when the box is too narrow for them or the region too small.
std::vector<int> ColumnCutsByMass(const RegionRecord& region, int count);

// For each band between the column cuts (a cut column belongs to the band on its right), `count`
// rows, as offsets from the box's top, that split the band into cells of about equal mass. Cuts
// that cannot be made are 0, as for columns.
std::vector<std::vector<int>> RowCutsByMass(const RegionRecord& region, int count,
                                            std::span<const int> columnCuts);

}  // namespace vesparol::zoning
