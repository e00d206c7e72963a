// The text lines of one blob or region. The record is cut out into a window that shows its ink:
// pixels whose level differs from its own, less what overlapping records claim. The window is
// projected across the lines along slanted lines that follow the record's skew, and the profile
// is analysed for line-shaped peaks.

#pragma once

#include <optional>
#include <span>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"
#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// In pixels across the lines. All zero when no line is found, or when a line is rejected as not
// text.
struct LineMeasures {
  int lineCount = 0;
  int maxLineWidth = 0;
  int minLineWidth = 0;
  double meanLineWidth = 0;
};

// Text mode asks lines for an ink share of 0.1 and a regular pitch, and checks each with the
// window; plain mode counts every maximum inside the main run.
LineMeasures AnalyseLineProfile(std::span<const ProfileBin> bins, bool textMode,
                                const LabelMap& window, bool horizontal, Resolution resolution);

struct LineEvenness {
  bool evenLines = false;  // The widest line is at most 1.4 times the typical one, and thin.
  int lineCount = 0;       // Full lines.
  int faintCount = 0;
};
// `expectedLines`, when above 0, sets the smoothing.
LineEvenness AnalyseLineProfileEx(std::span<const ProfileBin> bins, bool textMode,
                                  int expectedLines, Resolution resolution);

struct BlobLines : LineMeasures {
  double inkDensity = 0;  // Ink over the record's pixels of the profile.
};
// Lines of blob i at `angleDegrees`: a multiple of 180 measures lines along the rows.
BlobLines MeasureBlobLines(const ZoningState& state, int i, int angleDegrees);

struct RegionLines : BlobLines {
  int longestRun = 0;  // Of ink along a line, in pixels.
  double meanRun = 0;
  int runEdges = 0;  // Twice the number of runs.
};
// Lines of region i in the direction of its orientation.
RegionLines MeasureRegionLines(const ZoningState& state, int i);

// Nothing when the profile has no bin.
std::optional<LineEvenness> MeasureRegionLinesEx(const ZoningState& state, int i,
                                                 int expectedLines);

}  // namespace vesparol::zoning
