// Class evidence from a region's text lines: how many there are, how even their heights, how
// much ink they hold and in what runs, and how much of the region they cover.

#pragma once

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// A region's lines across its text direction, in pixels.
struct TextLineMeasures {
  int maxHeight = 0;  // Of the tallest line.
  int minHeight = 0;  // Of the lowest.
  double meanHeight = 0;
  int lineCount = 0;
  double inkShare = 0;  // Ink over the region's pixels along the lines.
  int longestRun = 0;   // Of ink along a line.
  double meanRun = 0;
  int runEnds = 0;  // Twice the number of ink runs.
};

// Adds one unit of evidence to region i's scores, records its text size when it has none, and
// its line count when the evidence favours text. Fails only when its histograms cannot be built.
[[nodiscard]] ZoningStatus ScoreTextLineFeatures(ZoningState& state, const TextLineMeasures& lines,
                                                 int i);

}  // namespace vesparol::zoning
