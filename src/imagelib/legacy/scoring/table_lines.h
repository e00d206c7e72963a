// What each line of a table's profile runs along: a ruling, the text of some cells, or neither.

#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::imagelib {

enum class LineMark { kNothing, kText, kRuling };

struct Rulings {
  int count = 0;
  std::vector<LineMark> marks;  // One for each line. A ruling's blurred edges are marked with it.
};

// The thin lines that are dark for nearly all their length.
Rulings FindRulings(std::span<const ProfileBin> profile, Resolution dpi);

// Marks as text the runs of the peak mask that, rulings aside, are thicker than a ruling.
void MarkTextLineRuns(std::span<const std::uint8_t> peakMask, std::span<LineMark> marks,
                      Resolution dpi);

struct TextLineRuns {
  int count = 0;
  int shortest = 0;  // In lines; both are 0 without a run.
  int longest = 0;
  double inkShare = 0;  // Of the whole profile's dark pixels.
};

TextLineRuns MeasureTextLineRuns(std::span<const ProfileBin> profile,
                                 std::span<const LineMark> marks);

}  // namespace vesparol::imagelib
