// Thin straight solid strokes among the small regions that came from text: rules and underlines
// that the earlier stages took for letters or specks.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/skew_frame.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// What the detection knows of one region of the list.
struct LinePiece {
  bool selected = false;   // Line-like: a line, or a piece that a line may take in.
  bool isLine = false;     // A line that will be stretched along its direction.
  bool horizontal = true;  // Runs along the deskewed rows rather than the columns.
  FrameBounds extent;      // Of the outline in the region's skew frame.
};

// One entry for each region, in list order. Changes no region.
std::vector<LinePiece> DetectLines(const ZoningState& state);

// The mean change of the dark count from one bin to the next: a solid stroke keeps its thickness.
// 0 for fewer than two bins.
double MeanAbsoluteStep(std::span<const ProfileBin> bins);

}  // namespace vesparol::zoning
