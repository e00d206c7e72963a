// A blob of text may hold several paragraphs or columns that touch only through noise. Its crop is
// projected along its skew onto slanted rows and slanted columns; a line that crosses enough of
// the crop without meeting ink is a gap. A gap is kept when it truly separates two substantial
// parts, or when a rule or a full line of text runs right beside it, and weak valleys between two
// or three lines of text are added. Every kept gap line is erased from the crop, so that the
// pieces fall apart for the caller to trace.

#pragma once

#include <span>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::zoning {

// The largest number of counted values that lie within 0.73 to 1.27 times one of them; the
// histogram is indexed by value.
int LargestSimilarValueCount(std::span<const int> histogram);

struct PeakSpacing {
  int peakCount = 0;
  int meanWidth = 0;  // In lines, rounded; 0 without peaks.
  bool regular = false;
};

// The text-line peaks of the ink share and whether their widths are alike. `strict` asks for a
// share of 0.1 rather than a millionth; `across` and `along` are the crop's extents across and
// along the lines. `unit` is one inch in pixels.
PeakSpacing AnalyseProfilePeakSpacing(std::span<const ProfileBin> profile, bool strict, int across,
                                      int along, int unit);

// Erases the kept gap lines of the crop, whose foreground is the ink; other labels count as the
// blob's pixels without ink. `angle` is the blob's skew in radians.
void AnalyseBlobLineStructure(LabelMap& crop, double angle, int unit);

}  // namespace vesparol::zoning
