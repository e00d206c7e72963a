// A rule that reached the last stage as a text-like region is thin in one deskewed direction,
// shows at most one peak across that direction, has few heavy profile lines and holds much more
// ink along its length than across it. Its thickness barely changes along its length, which tells
// it from a word or a dotted leader of the same extent.
//
// Both profiles are taken over the region's ink: the pixels whose level differs from the paper
// level of the parent.

#include "zoning/final/text/line_detection.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/level_map.h"
#include "zoning/core/profile_peaks.h"

namespace vesparol::zoning {
namespace {

// A line is at most this thick, in inches, in one of its directions.
constexpr double kMostLineThicknessInches = 0.15;
// Profile lines heavy with ink, of which a line has at most this many inches.
constexpr double kMostHeavyLinesInches = 0.05;
// A profile line is heavy when its ink reaches this share of the extent along it.
constexpr double kHeavyLineInkShare = 0.1;
// A line holds this many times more ink in its heaviest line along than across.
constexpr int kLeastInkRatio = 5;
// A stroke whose thickness changes by this much from one bin to the next on average is dotted
// or ragged.
constexpr double kMostMeanThicknessStep = 0.5;
// Two peaks in a profile are two strokes.
constexpr int kLeastPeaksOfTwoStrokes = 2;

bool HasLineLikeType(RegionClass type) {
  return type == RegionClass::JUNK || type == RegionClass::TEXT || type == RegionClass::DRAWING ||
         type == RegionClass::HANDWRITING || type == RegionClass::EQUATION;
}

bool IsCandidate(const RegionRecord& region) {
  return HasLineLikeType(region.m_type) && region.m_fromText && region.m_partCount <= 1 &&
         std::ssize(region.m_outline) >= kRectangleVertexCount;
}

int AtLeastOnePixel(double inches, int unit) { return std::max(1, RoundHalfAway(unit * inches)); }

struct Profiles {
  std::vector<ProfileBin> rows;     // One bin for each deskewed row.
  std::vector<ProfileBin> columns;  // One for each deskewed column.
};

Profiles MeasureProfiles(const ZoningState& state, const RegionRecord& region, double slope) {
  const int paperLevel = state.m_regions[region.m_parent].m_level;
  const Window window = LevelInkWindow(state, region, LevelCode(paperLevel, state.m_levelCount));
  return {
      SampleProfile(window, SlantedLinesOver(Axis::kRows, region.m_box, region.m_outline, slope)),
      SampleProfile(window,
                    SlantedLinesOver(Axis::kColumns, region.m_box, region.m_outline, slope))};
}

int CountHeavyBins(std::span<const ProfileBin> bins, int lengthAlong) {
  const int heavy = RoundHalfAway(lengthAlong * kHeavyLineInkShare);
  return static_cast<int>(
      std::ranges::count_if(bins, [&](const ProfileBin& bin) { return bin.darkCount >= heavy; }));
}

int MostInk(std::span<const ProfileBin> bins) {
  int most = 0;
  for (const ProfileBin& bin : bins) most = std::max(most, bin.darkCount);
  return most;
}

struct Lengths {
  int unit = 0;
  int thickest = 0;   // The line thickness limit.
  int heavyBins = 0;  // The heavy profile line limit.
};

struct DeskewedSize {
  int rows = 0;     // Deskewed rows the outline spans.
  int columns = 0;  // Deskewed columns.
};

DeskewedSize SizeOf(const FrameBounds& extent) {
  return {RoundHalfAway(extent.vmax) - RoundHalfAway(extent.vmin),
          RoundHalfAway(extent.umax) - RoundHalfAway(extent.umin)};
}

// The thin, small and well-placed regions whose ink may be looked at.
bool MayBeLine(const ZoningState& state, const RegionRecord& region, DeskewedSize size,
               const Lengths& lengths) {
  if (size.columns > lengths.thickest && size.rows > lengths.thickest) return false;
  if (region.m_box.Width() < 1 || region.m_box.Height() < 1) return false;
  if (!IsRegionIndex(state, region.m_parent)) return false;
  return size.columns >= 1 && size.rows >= 1;
}

// At most one stroke across the line, and only a thin band of heavy profile lines.
bool HasFewLines(const Profiles& profiles, DeskewedSize size, const Lengths& lengths) {
  const int rowPeaks = CountProfilePeaks(profiles.rows, true, lengths.unit);
  const int columnPeaks = CountProfilePeaks(profiles.columns, true, lengths.unit);
  if (rowPeaks >= kLeastPeaksOfTwoStrokes && columnPeaks >= kLeastPeaksOfTwoStrokes) return false;
  return (rowPeaks < kLeastPeaksOfTwoStrokes &&
          CountHeavyBins(profiles.rows, size.columns) <= lengths.heavyBins) ||
         (columnPeaks < kLeastPeaksOfTwoStrokes &&
          CountHeavyBins(profiles.columns, size.rows) <= lengths.heavyBins);
}

// Whether the ink runs much longer one way than the other: then it is a line of that direction.
void DecideDirection(const Profiles& profiles, LinePiece& piece) {
  const std::int64_t rowInk = MostInk(profiles.rows);
  const std::int64_t columnInk = MostInk(profiles.columns);
  if (rowInk >= kLeastInkRatio * columnInk) {
    piece.isLine = true;
    piece.horizontal = true;
  } else if (columnInk >= kLeastInkRatio * rowInk) {
    piece.isLine = true;
    piece.horizontal = false;
  }
}

// The profile across the length: each bin's dark count is the stroke's thickness there.
bool IsSolid(const Profiles& profiles, const LinePiece& piece) {
  return MeanAbsoluteStep(piece.horizontal ? profiles.columns : profiles.rows) <
         kMostMeanThicknessStep;
}

void Judge(const ZoningState& state, const RegionRecord& region, const Lengths& lengths,
           LinePiece& piece) {
  const SkewFrame frame(region.m_skew);
  piece.extent = frame.Bounds(region.m_outline);
  const DeskewedSize size = SizeOf(piece.extent);
  if (!MayBeLine(state, region, size, lengths)) return;
  const Profiles profiles = MeasureProfiles(state, region, frame.Slope());
  if (!HasFewLines(profiles, size, lengths)) return;
  DecideDirection(profiles, piece);
  if (!IsSolid(profiles, piece)) {
    piece.isLine = false;
    return;
  }
  piece.selected = true;
}

}  // namespace

double MeanAbsoluteStep(std::span<const ProfileBin> bins) {
  if (bins.size() < 2) return 0;
  std::int64_t sum = 0;
  for (std::size_t k = 1; k < bins.size(); ++k)
    sum += std::abs(bins[k].darkCount - bins[k - 1].darkCount);
  return static_cast<double>(sum) / static_cast<double>(bins.size() - 1);
}

std::vector<LinePiece> DetectLines(const ZoningState& state) {
  const int unit = state.Unit();
  const Lengths lengths{.unit = unit,
                        .thickest = AtLeastOnePixel(kMostLineThicknessInches, unit),
                        .heavyBins = AtLeastOnePixel(kMostHeavyLinesInches, unit)};
  std::vector<LinePiece> pieces(state.m_regions.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (IsCandidate(state.m_regions[i])) Judge(state, state.m_regions[i], lengths, pieces[i]);
  }
  return pieces;
}

}  // namespace vesparol::zoning
