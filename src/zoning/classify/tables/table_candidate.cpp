/*
 * Decides whether one region or a group of regions is a table and records the result in the zoning
 * state. The index becomes a member list, skew, orientation and box; the members are drawn into a
 * mask, which is projected along slanted row and column lines. The projections give line classes,
 * rule counts and, once the rules are marked in the mask, text peaks. These feed an orientation
 * vote and then the table rules, whose verdict raises a score, appends a region or takes the vote
 * back.
 */
#include "zoning/classify/tables/table_candidate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/profile_bin.h"
#include "zoning/classify/tables/line_classes.h"
#include "zoning/classify/tables/rule_runs.h"
#include "zoning/classify/tables/rule_widening.h"
#include "zoning/classify/tables/slanted_projection.h"
#include "zoning/classify/tables/table_lines.h"
#include "zoning/classify/tables/table_orientation.h"
#include "zoning/classify/tables/table_rules.h"
#include "zoning/classify/tables/text_peaks.h"
#include "zoning/core/class_scores.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

// A region's parents are followed to the background level it stands on, but no further than this.
constexpr int kAncestorSteps = 11;

// The member list is never empty once FindCandidate has filled it, which CandidateBox relies on
// when it starts from the first member. The ancestor is that of the asked region only; the other
// members are not consulted for it.
struct Candidate {
  TableCandidate id;
  std::vector<int> members;
  int ancestor = kNone;
};

bool CanAnalyse(const ZoningState& state, int index) {
  return IsRegionIndex(state, index) && state.Width() >= 1 && state.Height() >= 1 &&
         state.m_resolution.x >= 1 && state.m_resolution.y >= 1;
}

// The first background-level region up the parent links; i itself when it has no valid parent.
int FindAncestor(const ZoningState& state, int index) {
  int ancestor = index;
  int parent = state.m_regions[index].m_parent;
  // The step limit also ends the walk when parent links form a loop. If no background level is met
  // within 11 steps, the last parent reached is returned, whatever its kind.
  for (int step = 0; step < kAncestorSteps && IsRegionIndex(state, parent); ++step) {
    ancestor = parent;
    if (state.m_regions[parent].m_isBackgroundLevel) break;
    parent = state.m_regions[parent].m_parent;
  }
  return ancestor;
}

int GroupIdOf(const ZoningState& state, int index) {
  return index < std::ssize(state.m_groupIds) ? state.m_groupIds[index] : kNone;
}

// A group id of its own makes a region a group, even without another member.
Candidate FindCandidate(const ZoningState& state, int groupedCount, int index) {
  Candidate candidate;
  candidate.id = {.index = index, .isGroup = GroupIdOf(state, index) != kNone};
  candidate.ancestor = FindAncestor(state, index);
  if (!candidate.id.isGroup) {
    candidate.members = {index};
    return candidate;
  }
  const int limit = std::min({groupedCount, static_cast<int>(std::ssize(state.m_groupIds)),
                              static_cast<int>(std::ssize(state.m_regions))});
  for (int j = 0; j < limit; ++j) {
    if (state.m_groupIds[j] == state.m_groupIds[index]) candidate.members.push_back(j);
  }
  // With a limit of 5 and index 7 the loop cannot reach the asked region, so it is added here.
  // Since this happens only at or above the limit, no region is listed twice.
  if (index >= limit) candidate.members.push_back(index);
  return candidate;
}

// Weights each skew by area, so small fragments hardly tilt the result: areas 300 and 100 with
// skews 1 and 5 give (300 + 500) / 400 = 2. Without any area the skew is 0, which avoids the
// division.
double MeanSkew(const ZoningState& state, const std::vector<int>& members) {
  double weighted = 0;
  std::int64_t area = 0;
  for (const int j : members) {
    weighted += static_cast<double>(state.m_regions[j].m_area) * state.m_regions[j].m_skew;
    area += state.m_regions[j].m_area;
  }
  return area < 1 ? 0.0 : weighted / static_cast<double>(area);
}

// The orientation of the larger area; a tie is upright.
int CandidateOrientation(const ZoningState& state, const std::vector<int>& members) {
  std::int64_t horizontal = 0;
  std::int64_t vertical = 0;
  for (const int j : members) {
    const RegionRecord& region = state.m_regions[j];
    if (MatchesOrientation(region.m_orientation, kTextAlongRows)) horizontal += region.m_area;
    if (MatchesOrientation(region.m_orientation, kTextDownColumns)) vertical += region.m_area;
  }
  return horizontal < vertical ? kTextDownColumns : kTextAlongRows;
}

// The cut to the image comes last, so a candidate lying wholly outside ends as an empty box, which
// AnalyseTableCandidate turns away before the mask is made.
Box CandidateBox(const ZoningState& state, const std::vector<int>& members) {
  Box box = state.m_regions[members.front()].m_box;
  for (const int j : members) box = Union(box, state.m_regions[j].m_box);
  return Intersection(box, state.ImageSize().Bounds());
}

// The level map's code of the paper the candidate stands on: 255 >> (level - 1), or 0, the code of
// what is lighter than every threshold, for level 0 and for levels the map does not have.
Label PaperCode(const ZoningState& state, int level) {
  if (state.m_levelCount > kLevelCount || level > state.m_levelCount) return 0;
  // Turning away levels below 1 keeps the shift count from going negative. Level 1 gives 255,
  // level 3 gives 255 >> 2 = 63.
  if (level < 1 || level > kLevelCount) return 0;
  return static_cast<Label>(0xFF >> (level - 1));
}

// Ink where the level map differs from the paper, paper where it matches, outside elsewhere.
Window RenderMask(const ZoningState& state, const Candidate& candidate, const Box& box) {
  // Starting from background matters for the statistics: gaps between members stay outside and do
  // not enter the pixel counts of a line.
  Window mask(box, state.ImageSize(), kLabelBackground);
  const Label paper = PaperCode(state, state.m_regions[candidate.ancestor].m_level);
  for (const int j : candidate.members) {
    RenderRunShapeWindowByMap(mask, state.m_regions[j].m_runs, state.m_levelMap, paper,
                              {.passed = kLabelCurrent, .failed = kLabelForeground});
  }
  return mask;
}

std::int64_t InkOf(std::span<const ProfileLineStats> records) {
  std::int64_t ink = 0;
  for (const ProfileLineStats& record : records) ink += record.m_foreground;
  return ink;
}

// Without rules across them the lines still hold what the projection found, rules along them
// aside; rules across them took ink away, so they are measured again.
std::vector<ProfileBin> BinsWithoutRules(const LabelMap& mask, const SlantedLines& lines,
                                         std::span<const ProfileLineStats> records,
                                         std::span<const LineClass> classes, int rulesAcross) {
  // The records were taken before the rules were marked in the mask and still contain the ink of
  // the crossing rules, so they cannot serve here.
  if (rulesAcross > 0) return MeasureSlantedLines(mask, lines, classes, LineClass::LINE_RULE);
  std::vector<ProfileBin> bins;
  bins.reserve(records.size());
  for (std::size_t line = 0; line < records.size(); ++line) {
    // A rule line keeps its pixel count but reports no ink, so it adds nothing to inkRest.
    const bool rule = classes[line] == LineClass::LINE_RULE;
    bins.push_back({.shapeCount = records[line].m_nonBackground,
                    .darkCount = rule ? 0 : records[line].m_foreground,
                    .darkShare = rule ? 0 : records[line].m_ratio});
  }
  return bins;
}

PeakFigures MeasurePeaks(int unit, std::span<const ProfileBin> bins,
                         std::span<const LineClass> classes) {
  const std::vector<Range> peaks = FindRatioPeaks(unit, bins, true, classes);
  if (peaks.empty()) return {};
  return MeasurePitchRegularity(unit, peaks, bins);
}

struct Measured {
  TableFigures figures;
  FrameBounds bounds;
};

struct ClassedRules {
  LineClasses classes;
  RuleFigures rowRules;
  RuleFigures columnRules;
};

// Classes the lines, settles the rule runs among them at their typical thickness and counts them.
ClassedRules ClassifyRules(int unit, std::span<const ProfileLineStats> rows,
                           std::span<const ProfileLineStats> columns) {
  LineClasses classes = MeasureLineStructure(unit, rows, columns);
  const int typicalLength = EstimateTypicalRunLength(unit, classes.rows, classes.columns);
  MeasureLineRuns(unit, typicalLength, classes.rows);
  MeasureLineRuns(unit, typicalLength, classes.columns);
  BridgeClassRunGaps(typicalLength, rows, classes.rows, columns, classes.columns);
  ReclassifyRunByNeighbours(typicalLength, rows, classes.rows, columns, classes.columns);
  // Counted from the classes as they stand after bridging and reclassifying, and before the return
  // moves them away.
  const RuleFigures rowRules = MeasureClassRuns(typicalLength, classes.rows, rows);
  const RuleFigures columnRules = MeasureClassRuns(typicalLength, classes.columns, columns);
  return {std::move(classes), rowRules, columnRules};
}

// Projects the mask, classes the lines, counts the rules, takes them out and finds the text rows
// and columns in what is left.
Measured MeasureCandidate(int unit, Window& mask, const SlantedLineFamilies& lines) {
  Measured measured;
  measured.bounds = lines.bounds;
  TableFigures& figures = measured.figures;
  figures.rowCount = lines.rows.count;
  figures.columnCount = lines.columns.count;
  // Both projections are taken from the unmarked mask; marking rules first would take their ink
  // out of inkAll and out of the figures that the line classes rest on.
  const std::vector<ProfileLineStats> rows =
      ProjectSlantedProfile(mask, lines.rows, lines.columns.count);
  const std::vector<ProfileLineStats> columns =
      ProjectSlantedProfile(mask, lines.columns, lines.rows.count);
  // An ink pixel is met by lines of both families, so the mean of the two sums estimates the ink:
  // 1000 and 996 give 998.
  figures.inkAll = (InkOf(rows) + InkOf(columns)) / 2;

  const ClassedRules rules = ClassifyRules(unit, rows, columns);
  const LineClasses& classes = rules.classes;
  figures.rowRules = rules.rowRules;
  figures.columnRules = rules.columnRules;
  // Both families are marked before either is measured again, so that bins taken from the mask
  // below lack the rules of both directions.
  if (figures.rowRules.ruleLineCount > 0) {
    MarkSlantedLines(mask, lines.rows, classes.rows, LineClass::LINE_RULE);
  }
  if (figures.columnRules.ruleLineCount > 0) {
    MarkSlantedLines(mask, lines.columns, classes.columns, LineClass::LINE_RULE);
  }
  // Row rules cross the column lines, so their number decides whether the columns are measured
  // afresh, and column rules do the same for the rows. With 3 row rules and no column rules, the
  // columns are measured again while the row bins come from the records.
  const std::vector<ProfileBin> columnBins = BinsWithoutRules(
      mask, lines.columns, columns, classes.columns, figures.rowRules.ruleLineCount);
  const std::vector<ProfileBin> rowBins =
      BinsWithoutRules(mask, lines.rows, rows, classes.rows, figures.columnRules.ruleLineCount);
  // Halved like inkAll, so that their difference is the ink of the rules, which MeasureTable turns
  // into a share.
  figures.inkRest = (SumDarkCounts(rowBins) + SumDarkCounts(columnBins)) / 2;

  figures.rowPeaks = MeasurePeaks(unit, rowBins, classes.rows);
  figures.columnPeaks = MeasurePeaks(unit, columnBins, classes.columns);
  return measured;
}

int RuleCount(const TableFigures& figures) {
  return figures.rowRules.ruleLineCount + figures.columnRules.ruleLineCount;
}

// The table region stands for the group, its text lines counted along its orientation. The group
// is a table only once that region is in the list, for the caller then takes the members out.
TableCandidateResult AppendTableRegion(ZoningState& state, int groupedCount,
                                       const Candidate& candidate, const Measured& measured,
                                       double skew, int orientation, double confidence) {
  const PeakFigures& along =
      LinesAlongRows(orientation) ? measured.figures.rowPeaks : measured.figures.columnPeaks;
  const std::size_t countBefore = state.m_regions.size();
  const ZoningStatus status = AppendRectangleRegion(state, {.partCount = along.peakCount,
                                                            .sizePixels = along.meanWidth,
                                                            .memberLimit = groupedCount,
                                                            .member = candidate.id.index,
                                                            .confidence = confidence,
                                                            .type = RegionClass::TABLE,
                                                            .angle = skew,
                                                            .orientation = orientation,
                                                            .parent = candidate.ancestor,
                                                            .umin = measured.bounds.umin,
                                                            .umax = measured.bounds.umax,
                                                            .vmin = measured.bounds.vmin,
                                                            .vmax = measured.bounds.vmax});
  state.m_status = status;
  const bool appended = state.m_regions.size() > countBefore;
  // The append was given the number of text lines as part count; the finished table region carries
  // its rule count, as an accepted single region does.
  if (appended) state.m_regions.back().m_partCount = RuleCount(measured.figures);
  return {.status = status, .accepted = appended};
}

}  // namespace

TableCandidateResult AnalyseTableCandidate(ZoningState& state, int groupedCount, int index) {
  if (!CanAnalyse(state, index)) return {};
  const Candidate candidate = FindCandidate(state, groupedCount, index);
  const double skew = MeanSkew(state, candidate.members);
  // Not const, because the vote may overwrite it, and the rules and the new region need the
  // orientation after the vote.
  int orientation = CandidateOrientation(state, candidate.members);
  const Box box = CandidateBox(state, candidate.members);
  if (box.IsEmpty()) return {};

  Window mask = RenderMask(state, candidate, box);
  const SlantedLineFamilies lines = LaySlantedLines(box, skew);
  // The share calculations in table_measures.cpp divide by both line counts, so an empty family
  // has to end the analysis here.
  if (lines.rows.count < 1 || lines.columns.count < 1) return {};
  const int unit = state.Unit();
  const Measured measured = MeasureCandidate(unit, mask, lines);

  // Comes before the rules because they read the peaks along and across the text, and the
  // orientation settles which family is which.
  const bool turned = VoteRegionOrientation(
      state, measured.figures.rowPeaks, measured.figures.columnPeaks, orientation, candidate.id);
  const TableDecision decision =
      EvaluateTableRules(state, measured.figures, orientation, candidate.id);
  if (!decision.accepted) {
    // Only a vote that turned the regions is undone; a toggle without one would itself change the
    // orientation.
    if (turned) ToggleRegionOrientation(state, candidate.id);
    return {};
  }
  if (!candidate.id.isGroup) {
    RegionRecord& region = state.m_regions[index];
    BoostClassScore(region.m_scores, decision.confidence, RegionClass::TABLE);
    region.m_partCount = RuleCount(measured.figures);
    return {.accepted = true};
  }
  return AppendTableRegion(state, groupedCount, candidate, measured, skew, orientation,
                           decision.confidence);
}

}  // namespace vesparol::zoning
