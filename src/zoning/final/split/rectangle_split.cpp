// A rectangular block of text, or a table, may really be several blocks stacked across the lines:
// paragraphs with a wider gap between them, text above a rule, a caption under a column. The
// block's profile across its lines, along slanted lines that follow its skew, shows each line as
// a segment; where a rule lies or the rhythm of the lines breaks, the block is cut into strips. A
// table whose profile has no such break, or too few lines to tell, reads like text, and its text
// evidence is raised; its type stays.

#include "zoning/final/split/rectangle_split.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/slanted_lines.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/level_map.h"
#include "zoning/core/profile_peaks.h"
#include "zoning/final/split/profile_segments.h"
#include "zoning/final/split/strip_split.h"

namespace vesparol::zoning {
namespace {

// The search for the region's background goes up this many parents at most.
constexpr int kAncestorSteps = 11;

// Every rise of the ink share is a candidate line; the segments weed out the weak ones.
constexpr bool kStrictPeaks = false;

// How much a table that reads like text raises its text evidence.
constexpr double kTextEvidenceBoost = 0.05;

// Tables of this many segments are split only at a solid band.
constexpr int kFewTableSegments = 3;

bool IsCandidate(const RegionRecord& region) {
  return (region.m_type == RegionClass::TEXT || region.m_type == RegionClass::TABLE) &&
         std::ssize(region.m_outline) <= kRectangleVertexCount && !region.m_excluded;
}

bool RunsDownColumns(const RegionRecord& region) {
  const int turn =
      ((region.m_orientation % kHalfTurnDegrees) + kHalfTurnDegrees) % kHalfTurnDegrees;
  return turn == kTextDownColumns;
}

// The nearest background-level region above i among the first `bound`, or the last region met on
// the way there. A region without a parent in the list is its own.
int BackgroundAncestor(const ZoningState& state, int i, int bound) {
  int ancestor = i;
  int next = state.m_regions[i].m_parent;
  for (int step = 0; step < kAncestorSteps && next >= 0 && next < bound; ++step) {
    ancestor = next;
    if (state.m_regions[ancestor].m_isBackgroundLevel) break;
    next = state.m_regions[ancestor].m_parent;
  }
  return ancestor;
}

// Pixels of the region at its background's level are its paper; all others are ink.
Window InkWindow(const ZoningState& state, int i, int ancestor, const Box& box) {
  Window window(box, state.ImageSize(), kLabelBackground);
  const Label paper = LevelCode(state.m_regions[ancestor].m_level, state.m_levelCount);
  RenderRunShapeWindowByMap(window, state.m_regions[i].m_runs, state.m_levelMap, paper,
                            {.passed = kLabelCurrent, .failed = kLabelForeground});
  return window;
}

SegmentProfile SampleSegmentProfile(const LabelMap& window, const SlantedLines& lines) {
  const int lineLength = lines.axis == Axis::kRows ? window.Width() : window.Height();
  const auto count = static_cast<std::size_t>(std::max(lines.count, 0));
  SegmentProfile profile{std::vector<ProfileBin>(count), std::vector<int>(count, lineLength),
                         std::vector<int>(count, 0)};
  ForEachShapePixelOnLines(window, lines, [&](int line, int along, Label label) {
    ++profile.bins[line].shapeCount;
    if (label != kLabelForeground) return;
    ++profile.bins[line].darkCount;
    profile.firstInk[line] = std::min(profile.firstInk[line], along);
    profile.lastInk[line] = std::max(profile.lastInk[line], along);
  });
  for (ProfileBin& bin : profile.bins) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  return profile;
}

struct RegionProfile {
  SegmentProfile profile;
  bool horizontal = true;
  double firstBinEdge = 0;
};

// Across the region's clamped box; nothing for an empty box or no line.
std::optional<RegionProfile> MeasureProfile(const ZoningState& state, int i, int bound) {
  const RegionRecord& region = state.m_regions[i];
  const Box box = Intersection(region.m_box, state.ImageSize().Bounds());
  if (box.IsEmpty()) return std::nullopt;
  const bool horizontal = !RunsDownColumns(region);
  const OutlinePolygon corners = BoxOutline(box);
  const SlantedLines lines = SlantedLinesOver(horizontal ? Axis::kRows : Axis::kColumns, box,
                                              corners, std::tan(region.m_skew));
  if (lines.count < 1) return std::nullopt;
  const Window window = InkWindow(state, i, BackgroundAncestor(state, i, bound), box);
  const FrameBounds extent = SkewFrame(region.m_skew).Bounds(corners);
  return RegionProfile{SampleSegmentProfile(window, lines), horizontal,
                       horizontal ? extent.vmin : extent.umin};
}

int CountTextSegments(const SegmentMarks& marks) {
  return static_cast<int>(std::ranges::count(marks.solid, false));
}

void ReadAsText(RegionRecord& table, const SegmentMarks& marks) {
  BoostClassScore(table.m_scores, kTextEvidenceBoost, RegionClass::TEXT);
  table.m_partCount = CountTextSegments(marks);
}

// A table with few lines is cut only at a solid band, and one without a cut reads as text; the
// cuts that stand are left in `marks`.
void JudgeTable(RegionRecord& table, SegmentMarks& marks) {
  const int segmentCount = std::ssize(marks.solid);
  const bool cut = marks.CutCount() > 0;
  if (!cut || segmentCount < kFewTableSegments) {
    ReadAsText(table, marks);
    std::fill(marks.cuts.begin(), marks.cuts.end(), false);
    return;
  }
  if (segmentCount > kFewTableSegments) return;
  if (std::ranges::count(marks.solid, true) == 0) {
    std::fill(marks.cuts.begin(), marks.cuts.end(), false);
    return;
  }
  ReadAsText(table, marks);
}

// Returns whether region i was replaced by strips.
bool SplitRegion(ZoningState& state, int i, int bound) {
  if (!IsCandidate(state.m_regions[i])) return false;
  const std::optional<RegionProfile> measured = MeasureProfile(state, i, bound);
  if (!measured) return false;
  const SegmentProfile& profile = measured->profile;
  std::vector<Range> peaks = FindProfilePeaks(profile.bins, kStrictPeaks, state.Unit());
  if (std::ssize(peaks) < 2) return false;
  std::vector<Range> segments = FindProfileSegments(profile, std::move(peaks), state.Unit());
  std::erase_if(segments, [](Range segment) { return segment.Length() <= 0; });
  if (std::ssize(segments) < 2) return false;
  SegmentMarks marks = MarkWeakSegments(profile.bins, segments, state.Unit());
  if (state.m_regions[i].m_type == RegionClass::TABLE) JudgeTable(state.m_regions[i], marks);
  if (marks.CutCount() == 0) return false;
  return SplitRegionAtCuts(state, i,
                           {.bins = profile.bins,
                            .segments = segments,
                            .marks = marks,
                            .horizontal = measured->horizontal,
                            .firstBinEdge = measured->firstBinEdge});
}

}  // namespace

// Strips go to the end of the list and are not looked at again.
ZoningStatus SplitTextTableRectangles(ZoningState& state) {
  int bound = std::ssize(state.m_regions);
  for (int i = 0; i < bound;) {
    if (SplitRegion(state, i, bound)) {
      --bound;
    } else {
      ++i;
    }
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
