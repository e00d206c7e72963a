// With the rules taken out of a table candidate, the ink share of the remaining lines rises and
// falls with its text rows (row lines) or text columns (column lines). Each rise of the smoothed
// share is a peak; their widths and the gaps between them say how regular the text is set.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"
#include "zoning/classify/tables/table_lines.h"

namespace vesparol::zoning {

// The text-line peaks of one family of lines, in lines. All zero without peaks.
struct PeakFigures {
  int peakCount = 0;
  std::int64_t peakInk = 0;  // Over the lines of all peaks.
  int maximumWidth = 0;
  int minimumWidth = 0;
  int meanWidth = 0;
  int widthDeviation = 0;
  int similarCount = 0;  // The most peaks whose widths lie close to one peak's width.
  int minimumGap = 0;    // Between consecutive peaks; 0 with one peak.
  int meanGap = 0;
  int widthSum = 0;
};

// The peaks [first, end) of the ink share, in order. Rule lines count as empty and part peaks.
// With `raisedFloor` a peak must reach an ink share of 0.05 rather than barely above none.
// `unit` is the length of an inch in pixels; one bin and one class for each line.
std::vector<Range> FindRatioPeaks(int unit, std::span<const ProfileBin> bins, bool raisedFloor,
                                  std::span<const LineClass> classes);

int CountRatioPeaks(int unit, std::span<const ProfileBin> bins, bool raisedFloor,
                    std::span<const LineClass> classes);

// The figures of the peaks found by FindRatioPeaks on the same bins.
PeakFigures MeasurePitchRegularity(int unit, std::span<const Range> peaks,
                                   std::span<const ProfileBin> bins);

}  // namespace vesparol::zoning
