// The line measures of aligned grouping. The ink of a region is what differs from the level of
// its parent, the paper it lies on. Slanted lines one pixel apart, following the page's skew,
// cross the region along its rows and along its columns; the share of ink each line meets gives
// two profiles, whose peaks are the region's lines of text and its columns.

#include "zoning/final/aligned/region_lines.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "regiontoolkit/profile_bin.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/level_map.h"
#include "zoning/core/profile_peaks.h"

namespace vesparol::zoning {
namespace {

// A region at most this many inches each way that shows several lines is one line of tall
// letters, when the rows between its peaks hold at least this share of ink.
constexpr double kSmallRegionMaxInches = 1.0;
constexpr double kJoinedPeaksMinInk = 0.1;

// Containers and their children are zoned as wholes, and the background holds no lines.
bool TakesPart(const RegionRecord& region) {
  return !region.m_excluded && !region.m_isContainer && !region.m_hasContainer &&
         region.m_type != RegionClass::BACKGROUND;
}

// The peaks of the ink share over the band, with the band itself.
BandMeasures MeasureBand(const ZoningState& state, const RegionRecord& region, Axis axis,
                         const Window& ink, std::vector<ProfileBin>& profile) {
  // The band runs across the profile's lines: rows are y - x t, the frame's v, and columns
  // x + y t, its u.
  const SkewFrame frame(state.m_skew);
  const FrameBounds bounds = frame.Bounds(region.m_outline);
  BandMeasures band;
  band.start = axis == Axis::kRows ? bounds.vmin : bounds.umin;
  const SlantedLines lines = SlantedLinesOver(axis, region.m_box, region.m_outline, frame.Slope());
  band.extent = lines.count;
  profile = SampleProfile(ink, lines);
  if (!profile.empty()) band.peaks = FindProfilePeaks(profile, true, state.Unit());
  return band;
}

// The band spans at most an inch.
bool IsShortBand(const BandMeasures& band, int unit) {
  const double perInch = unit == 0 ? 1 : unit;
  return band.extent / perInch <= kSmallRegionMaxInches;
}

bool IsInkedBetweenPeaks(std::span<const ProfileBin> profile, const BandMeasures& band) {
  const int end = std::min(band.peaks.back().end, static_cast<int>(profile.size()));
  for (int k = std::max(band.peaks.front().start, 0); k < end; ++k) {
    if (profile[k].darkShare < kJoinedPeaksMinInk) return false;
  }
  return true;
}

void JoinPeaks(BandMeasures& band, std::span<const ProfileBin> profile) {
  if (band.PeakCount() <= 1 || !IsInkedBetweenPeaks(profile, band)) return;
  band.peaks.front().end = band.peaks.back().end;
  band.peaks.resize(1);
}

// Tall letters of a short line, or a word with a rule under it, break into several peaks.
void JoinPeaksOfSmallRegion(RegionLineMeasures& measures, std::span<const ProfileBin> rowProfile,
                            std::span<const ProfileBin> columnProfile, int unit) {
  const int rowPeaks = measures.rows.PeakCount();
  const int columnPeaks = measures.columns.PeakCount();
  if (rowPeaks < 1 || columnPeaks < 1 || (rowPeaks <= 1 && columnPeaks <= 1)) return;
  if (!IsShortBand(measures.columns, unit) || !IsShortBand(measures.rows, unit)) return;
  JoinPeaks(measures.rows, rowProfile);
  JoinPeaks(measures.columns, columnProfile);
}

// The ink is what differs from the parent's level, the paper the region lies on.
RegionLineMeasures MeasureRegion(const ZoningState& state, const RegionRecord& region) {
  RegionLineMeasures measures;
  measures.candidate = true;
  if (!CanMeasureInk(state, region)) return measures;
  const int paperLevel = state.m_regions[region.m_parent].m_level;
  const Window ink = LevelInkWindow(state, region, LevelCode(paperLevel, state.m_levelCount));
  std::vector<ProfileBin> rowProfile;
  std::vector<ProfileBin> columnProfile;
  measures.rows = MeasureBand(state, region, Axis::kRows, ink, rowProfile);
  measures.columns = MeasureBand(state, region, Axis::kColumns, ink, columnProfile);
  JoinPeaksOfSmallRegion(measures, rowProfile, columnProfile, state.Unit());
  return measures;
}

}  // namespace

AlignedMeasures MeasureAlignedLines(const ZoningState& state) {
  AlignedMeasures measures(state.m_regions.size());
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (TakesPart(state.m_regions[i])) measures[i] = MeasureRegion(state, state.m_regions[i]);
  }
  return measures;
}

}  // namespace vesparol::zoning
