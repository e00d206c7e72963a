// The lines of a rectangular text or table region, as segments of its profile across them, and
// the gaps at which the region is to be cut.

#pragma once

#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/profile_bin.h"

namespace vesparol::zoning {

// A profile across the lines, and for each bin where its ink starts and ends along the line. A
// bin without ink holds the line's length as its first position and 0 as its last.
struct SegmentProfile {
  std::vector<ProfileBin> bins;
  std::vector<int> firstInk;
  std::vector<int> lastInk;
};

// Reworks the peaks of the profile into one segment for each text line or solid band: weak peaks
// go, overlapping or nearly touching ones are joined, each is trimmed to its dense core, and gaps
// that still hold ink all the way across are closed. `unit` is the length of an inch.
std::vector<Range> FindProfileSegments(const SegmentProfile& profile, std::vector<Range> peaks,
                                       int unit);

// What the segments are, and where the region breaks: one flag between each two neighbours.
struct SegmentMarks {
  std::vector<bool> solid;  // A narrow band of nearly solid ink, such as a rule.
  std::vector<bool> cuts;

  int CutCount() const;
};

// Clamps the segments to the profile, finds the solid bands, which are cut off on both sides,
// and cuts where a gap is much wider than its neighbour or the pitch of the lines jumps.
SegmentMarks MarkWeakSegments(std::span<const ProfileBin> bins, std::vector<Range>& segments,
                              int unit);

}  // namespace vesparol::zoning
