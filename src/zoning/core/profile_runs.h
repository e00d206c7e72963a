// Two checks that the line analysis makes: the peak floor at which a profile shows the most
// regular lines, and whether a line that was found is text after all.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// The floor, in steps of 0.01 up to `limit`, at which the smoothed profile shows peaks of the
// most even width and pitch; nothing when none qualifies.
// A line thickness counts in inches of the plain mean of both resolutions.
std::optional<double> ScanPeakThresholds(std::span<const double> smoothed, int minWidth,
                                         double limit, Resolution resolution);

// One line of a profile and what the analysis knows so far.
struct ProfileLine {
  Range bins;              // The line's bins.
  int regionPixels = 0;    // The record's pixels in the window: the whole profile's sum.
  int lineIndex = 0;       // Lines counted before this one.
  bool horizontal = true;  // The profile runs down the rows.
  bool wide = false;       // The widest line so far is more than 2.46 times the narrowest.
};

// True when the line is not text: evenly spaced dense stripes that hold most of the ink, or a
// window whose ink is too sparse, breaks into too few pieces or is one solid piece. The window
// holds background outside the record, foreground on its ink and the current label elsewhere.
bool MeasureProfileRuns(const ProfileLine& line, std::span<const double> ratios,
                        const LabelMap& window, int unit);

}  // namespace vesparol::zoning
