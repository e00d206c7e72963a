// A table stands on the page's background as a grid of rules: the regions it was cut into fill
// their boxes, or together the box of their group, and their pixels lie mostly in the gray band of
// the level they stand on. Each region or group that looks so is handed to the table detector
// once; a group it accepts has been replaced by one table region, and its members go.
//
// A group's coverage is first measured by boxes. Where text and other material lie in separate
// boxes that leave gaps, the members are painted and the spans between them filled; that second
// measure counts only when it closes at least half of the gap the first one left.

#include "zoning/classify/table_groups.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_measures.h"
#include "zoning/classify/common/background_band.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/classify/tables/table_candidate.h"
#include "zoning/core/region_groups.h"

namespace vesparol::zoning {
namespace {

// A single region must fill this share of its box.
constexpr double kLeastSingleFill = 0.9;
// Text split into several parts is a candidate whatever its gray.
constexpr int kLeastSelectedParts = 2;
// Otherwise at most this share of it may lie off its parent's band, unless it came from text.
constexpr double kMostSingleOffBandShare = 0.5;

// A group's coverage of its box, and the mean off-band share its members may have at that
// coverage. The member that lies most off the band is left out of the mean from this share on.
constexpr double kLeastGroupCoverage = 0.8;
struct GroupRule {
  double leastCoverage;
  double mostOffBandShare;
};
constexpr GroupRule kGroupRules[] = {{0.95, 0.5}, {0.9, 0.45}, {0.8, 0.4}};
constexpr double kOutlierOffBandShare = 0.5;

// The rendered coverage replaces the box coverage only when it at least halves the gap.
constexpr double kGapReduction = 2.0;

// One flag for each grouped region: it goes to the detector.
struct Selection {
  std::vector<bool> selected;
};

// The share of a region's pixels outside the gray band of the level of its parent; 0 without a
// valid parent. Reads the histograms as they are.
double ScoreOutsideParentBand(const ZoningState& state, int i) {
  if (!IsRegionIndex(state, i)) return 0;
  const RegionRecord& region = state.m_regions[i];
  if (!IsRegionIndex(state, region.m_parent)) return 0;
  const Range band = GrayBandOfLevel(state, state.m_regions[region.m_parent].m_level);
  const std::span<const int> histogram = GrayHistogram(region);
  std::int64_t inBand = 0;
  for (int value = band.start; value < band.end && value < std::ssize(histogram); ++value)
    inBand += histogram[value];
  const double share = region.m_area < 1 ? 0 : inBand / static_cast<double>(region.m_area);
  return 1 - share;
}

// A container's holes belong to it here: its area is that of its outline.
std::optional<std::int64_t> OutlineArea(const ZoningState& state, const RegionRecord& region) {
  if (!region.m_isContainer) return region.m_area;
  const RunShape shape = ScanConvertPolygon(region.m_outline, state.Height());
  if (shape.IsEmpty()) return std::nullopt;
  return RunShapeArea(shape, state.ImageSize());
}

double ShareOfBox(std::int64_t area, const Box& box) {
  return box.IsEmpty() ? 0 : area / static_cast<double>(box.Area());
}

std::vector<int> GroupMembers(const ZoningState& state, int group, int groupedCount) {
  std::vector<int> members;
  for (int j = 0; j < groupedCount; ++j) {
    if (state.m_groupIds[j] == group) members.push_back(j);
  }
  return members;
}

// The members painted into their union box, spans between them filled, as a share of that box;
// it raises the coverage only where the box measure left a real gap.
double MeasureGroupCoverage(const ZoningState& state, const std::vector<int>& members,
                            double coverage) {
  if (members.empty()) return coverage;
  Box united = state.m_regions[members.front()].m_box;
  double textArea = 0;
  double otherArea = 0;
  for (const int j : members) {
    const RegionRecord& region = state.m_regions[j];
    united = Union(united, region.m_box);
    if (members.size() < 2) continue;
    (region.m_fromText ? textArea : otherArea) += static_cast<double>(region.m_box.Area());
  }
  const Box clipped = Intersection(united, state.ImageSize().Bounds());
  if (clipped.Width() < 1 || clipped.Height() < 1) return coverage;
  const double boxArea = static_cast<double>(clipped.Area());
  const double textShare = textArea + otherArea == 0 ? 0 : textArea / (textArea + otherArea);
  const double otherShare = otherArea / boxArea;
  if (otherShare > textShare && textArea + otherArea <= boxArea) return coverage;
  Window mask(clipped, state.ImageSize());
  for (const int j : members)
    PaintRunShapeWindow(mask, state.m_regions[j].m_runs, kLabelForeground);
  FillSpansInRect(mask, mask.Bounds(), kLabelForeground);
  const double rendered = CountForeground(mask) / boxArea;
  const bool halvesTheGap = kGapReduction * (1 - rendered) <= 1 - coverage;
  return rendered > coverage && halvesTheGap ? rendered : coverage;
}

ZoningStatus SelectSingleRegions(ZoningState& state, Selection& selection) {
  for (int i = 0; i < std::ssize(selection.selected); ++i) {
    const RegionRecord& region = state.m_regions[i];
    if (region.m_isBackgroundLevel || region.m_excluded || state.m_groupIds[i] != kNone) continue;
    const std::optional<std::int64_t> area = OutlineArea(state, region);
    if (!area) return ZS_FAILED;
    if (ShareOfBox(*area, region.m_box) < kLeastSingleFill) continue;
    if (region.m_partCount >= kLeastSelectedParts) {
      selection.selected[i] = true;
      continue;
    }
    state.m_status = BuildMissingHistograms(state, i);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
    const RegionRecord& built = state.m_regions[i];
    if (built.m_fromText || ScoreOutsideParentBand(state, i) <= kMostSingleOffBandShare)
      selection.selected[i] = true;
  }
  return ZS_OK;
}

std::optional<double> MeasureBoxCoverage(const ZoningState& state,
                                         const std::vector<int>& members) {
  if (members.empty()) return 0.0;
  std::int64_t area = 0;
  Box united = state.m_regions[members.front()].m_box;
  for (const int j : members) {
    const std::optional<std::int64_t> memberArea = OutlineArea(state, state.m_regions[j]);
    if (!memberArea) return std::nullopt;
    area += *memberArea;
    united = Union(united, state.m_regions[j].m_box);
  }
  return ShareOfBox(area, united);
}

// The area-weighted mean off-band share of the members, without the one most off the band when
// it lies off by half or more.
std::optional<double> MeanOffBandShare(ZoningState& state, const std::vector<int>& members) {
  std::vector<double> scores;
  for (const int j : members) {
    state.m_status = BuildMissingHistograms(state, j);
    if (state.m_status == ZS_FAILED) return std::nullopt;
    scores.push_back(ScoreOutsideParentBand(state, j));
  }
  int outlier = 0;
  for (int k = 1; k < std::ssize(scores); ++k) {
    if (scores[k] > scores[outlier]) outlier = k;
  }
  const bool dropOutlier = scores[outlier] >= kOutlierOffBandShare;
  double weighted = 0;
  double weight = 0;
  for (int k = 0; k < std::ssize(scores); ++k) {
    if (dropOutlier && k == outlier) continue;
    const double area = static_cast<double>(state.m_regions[members[k]].m_area);
    weighted += scores[k] * area;
    weight += area;
  }
  return weight == 0 ? 0 : weighted / weight;
}

bool PassesGroupRules(double coverage, double meanOffBand) {
  for (const GroupRule& rule : kGroupRules) {
    if (coverage >= rule.leastCoverage && meanOffBand < rule.mostOffBandShare) return true;
  }
  return false;
}

ZoningStatus SelectGroups(ZoningState& state, Selection& selection) {
  const int groupedCount = static_cast<int>(selection.selected.size());
  for (int group = 0; group < state.m_groupCount; ++group) {
    const std::vector<int> members = GroupMembers(state, group, groupedCount);
    const std::optional<double> boxCoverage = MeasureBoxCoverage(state, members);
    if (!boxCoverage) return ZS_FAILED;
    double coverage = *boxCoverage;
    if (coverage < kLeastGroupCoverage) coverage = MeasureGroupCoverage(state, members, coverage);
    if (coverage < kLeastGroupCoverage) continue;
    const std::optional<double> meanOffBand = MeanOffBandShare(state, members);
    if (!meanOffBand) return ZS_FAILED;
    if (!PassesGroupRules(coverage, *meanOffBand)) continue;
    for (const int j : members) selection.selected[j] = true;
  }
  return ZS_OK;
}

// Takes the members of an accepted group out of the list and the selection.
void RemoveGroup(ZoningState& state, Selection& selection, int group) {
  for (int j = 0; j < std::ssize(state.m_groupIds);) {
    if (state.m_groupIds[j] != group) {
      ++j;
      continue;
    }
    selection.selected.erase(selection.selected.begin() + j);
    RemoveRegion(state, j);
  }
}

ZoningStatus RunDetector(ZoningState& state, Selection& selection) {
  for (int i = 0; i < std::ssize(state.m_groupIds);) {
    if (!selection.selected[i]) {
      ++i;
      continue;
    }
    const TableCandidateResult result =
        AnalyseTableCandidate(state, static_cast<int>(state.m_groupIds.size()), i);
    state.m_status = result.status;
    if (result.status == ZS_FAILED) return ZS_FAILED;
    selection.selected[i] = false;
    const int group = state.m_groupIds[i];
    if (group == kNone) {
      ++i;
      continue;
    }
    for (int j = 0; j < std::ssize(state.m_groupIds); ++j) {
      if (state.m_groupIds[j] == group) selection.selected[j] = false;
    }
    if (!result.accepted) {
      ++i;
      continue;
    }
    RemoveGroup(state, selection, group);
  }
  return ZS_OK;
}

bool HasPageToExamine(const ZoningState& state) {
  return !state.m_regions.empty() && !state.ImageSize().IsEmpty() && state.m_resolution.x >= 1 &&
         state.m_resolution.y >= 1;
}

}  // namespace

ZoningStatus DetectTableGroups(ZoningState& state) {
  if (!HasPageToExamine(state)) return ZS_OK;
  if (!state.m_regionsGrouped) {
    state.m_status = GroupRegions(state);
    if (state.m_status == ZS_FAILED) return ZS_FAILED;
  }
  const int groupedCount = static_cast<int>(state.m_groupIds.size());
  if (groupedCount < 1 || groupedCount > std::ssize(state.m_regions)) return ZS_OK;
  Selection selection{.selected = std::vector<bool>(groupedCount, false)};
  if (SelectSingleRegions(state, selection) == ZS_FAILED) return ZS_FAILED;
  if (SelectGroups(state, selection) == ZS_FAILED) return ZS_FAILED;
  return RunDetector(state, selection);
}

}  // namespace vesparol::zoning
