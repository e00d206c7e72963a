// The text lines of a record, from a projection across them. The record is cut out into a window
// that shows its ink: pixels whose gray level differs from the record's own, less those that an
// overlapping record claims. Lines slanted by the record's skew cross the window, each giving a
// bin of the profile; the ink share of the bins rises on text lines and falls between them.
//
// The three producers differ only in how they walk a line. Blobs skip the pixel after each one
// counted, which halves the work on large blobs and leaves the share alone. Regions also measure
// the ink runs along the lines.

#include "zoning/core/line_profile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_sets.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/level_ink.h"
#include "zoning/core/level_map.h"

namespace vesparol::zoning {
namespace {

// ---- The measurement window.

bool IsMeasurable(const ShapeRecord& record, int parent, int listSize) {
  return !record.m_box.IsEmpty() && !record.m_outline.empty() && parent >= 0 && parent < listSize;
}

// Pixels that another record of the list shares leave the measurement. The box is tested before
// the flags: on a busy page most records lie apart, and their flags need not be read at all.
template <typename Record, typename Ignored>
void RemoveOverlaps(Window& window, const std::vector<Record>& list, int i, Ignored ignored) {
  const Record& record = list[i];
  for (int j = 0; j < std::ssize(list); ++j) {
    const Record& other = list[j];
    if (j == i || !BoxesOverlap(record.m_box, other.m_box) || ignored(other)) continue;
    if (MeasureRunShapeOverlap(record, other) == 0) continue;
    RenderRunShapeWindow(window, other.m_runs,
                         {.passed = kLabelBackground, .failed = kLabelBackground});
  }
}

Window BlobWindow(const ZoningState& state, int i) {
  const BlobRecord& blob = state.m_blobs[i];
  Window window = LevelInkWindow(state, blob, LevelCode(blob.m_level, state.m_levelCount));
  RemoveOverlaps(window, state.m_blobs, i,
                 [](const BlobRecord& other) { return other.m_isLevelBlob; });
  return window;
}

Window RegionWindow(const ZoningState& state, int i) {
  Window window = OwnLevelInkWindow(state, state.m_regions[i]);
  RemoveOverlaps(window, state.m_regions, i, [](const RegionRecord& region) {
    return region.m_excluded || region.m_isBackgroundLevel;
  });
  return window;
}

// ---- The slanted projection.

SlantedLines LinesAcross(const ShapeRecord& record, double skew, bool horizontal) {
  return SlantedLinesOver(horizontal ? Axis::kRows : Axis::kColumns, record.m_box, record.m_outline,
                          std::tan(skew));
}

void FinishBin(ProfileBin& bin) { bin.darkShare = Share(bin.darkCount, bin.shapeCount); }

// Each pixel counted is followed by one passed over.
std::vector<ProfileBin> SampleEveryOtherShapePixel(const LabelMap& window,
                                                   const SlantedLines& lines) {
  std::vector<ProfileBin> bins(std::max(lines.count, 0));
  for (int line = 0; line < lines.count; ++line) {
    ProfileBin& bin = bins[line];
    bool passOver = false;
    ForEachLinePixel(window, lines, line, [&](Label label) {
      if (passOver) {
        passOver = false;
        return;
      }
      if (label == kLabelBackground) return;
      ++bin.shapeCount;
      if (label == kLabelForeground) ++bin.darkCount;
      passOver = true;
    });
    FinishBin(bin);
  }
  return bins;
}

}  // namespace

BlobLines MeasureBlobLines(const ZoningState& state, int i, int angleDegrees) {
  if (i < 0 || i >= std::ssize(state.m_blobs)) return {};
  const BlobRecord& blob = state.m_blobs[i];
  if (!IsMeasurable(blob, blob.m_parent, static_cast<int>(state.m_blobs.size()))) return {};
  const bool horizontal = LinesAlongRows(angleDegrees);
  const Window window = BlobWindow(state, i);
  const std::vector<ProfileBin> bins =
      SampleEveryOtherShapePixel(window, LinesAcross(blob, blob.m_skew, horizontal));
  BlobLines lines;
  if (!bins.empty()) {
    static_cast<LineMeasures&>(lines) =
        AnalyseLineProfile(bins, true, window, horizontal, state.m_resolution);
  }
  lines.inkDensity = DarkShareOfProfile(bins);
  return lines;
}

RegionLines MeasureRegionLines(const ZoningState& state, int i) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return {};
  const RegionRecord& region = state.m_regions[i];
  if (!IsMeasurable(region, region.m_parent, static_cast<int>(state.m_regions.size()))) return {};
  const bool horizontal = LinesAlongRows(region.m_orientation);
  const Window window = RegionWindow(state, i);
  const InkRunProfile projection =
      SampleProfileWithInkRuns(window, LinesAcross(region, region.m_skew, horizontal));
  RegionLines lines;
  if (!projection.bins.empty()) {
    static_cast<LineMeasures&>(lines) =
        AnalyseLineProfile(projection.bins, true, window, horizontal, state.m_resolution);
  }
  lines.inkDensity = DarkShareOfProfile(projection.bins);
  const InkRuns& runs = projection.runs;
  lines.longestRun = runs.longest;
  lines.meanRun = runs.count > 0 ? static_cast<double>(runs.total) / runs.count : 0;
  lines.runEdges = 2 * runs.count;
  return lines;
}

std::optional<LineEvenness> MeasureRegionLinesEx(const ZoningState& state, int i,
                                                 int expectedLines) {
  if (i < 0 || i >= std::ssize(state.m_regions)) return std::nullopt;
  const RegionRecord& region = state.m_regions[i];
  if (!IsMeasurable(region, region.m_parent, static_cast<int>(state.m_regions.size()))) {
    return std::nullopt;
  }
  const bool horizontal = LinesAlongRows(region.m_orientation);
  const Window window = RegionWindow(state, i);
  const std::vector<ProfileBin> bins =
      SampleProfile(window, LinesAcross(region, region.m_skew, horizontal));
  if (bins.empty()) return std::nullopt;
  return AnalyseLineProfileEx(bins, true, expectedLines, state.m_resolution);
}

}  // namespace vesparol::zoning
