// Regions are grouped around seeds. A seed's rectangle at its skew is scan-converted, and every
// region under the same background whose pixels meet it joins; the rectangle then grows to take
// the newcomer in, so a chain of close regions ends in one group. A new group swallows the earlier
// groups that its final rectangle meets. Merges leave ids without members, and a last pass numbers
// the ids in use without gaps.
//
// A round that finds no member changes nothing, so the rounds that the same seed would start
// after it would find none either; they are skipped. Only regions whose boxes overlap the seed's
// start a round, and a coarse grid of the image finds those without a look at every region.

#include "zoning/core/region_groups.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/core/skew_frame.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

// Parent steps taken in search of a region's background; deeper nesting stops at the last one.
constexpr int kMaxAncestorSteps = 11;
// A triangle and its closing vertex: the least outline that takes part in a group.
constexpr int kLeastGroupVertices = 4;
// Cells of the grid that finds overlapping boxes, along each side of the image.
constexpr int kGridCellsPerSide = 32;

struct Candidates {
  std::vector<bool> usable;
  std::vector<int> top;  // The nearest background-level ancestor, or the last valid one reached.
};

bool IsValidIndex(const std::vector<RegionRecord>& regions, int i) {
  return i >= 0 && i < std::ssize(regions);
}

// A JUNK speck inside a plain region belongs to that region, not to a group.
bool IsSpeckOfPlainRegion(const std::vector<RegionRecord>& regions, int i) {
  const int parent = regions[i].m_parent;
  return regions[i].m_type == RegionClass::JUNK && parent != i && IsValidIndex(regions, parent) &&
         !regions[parent].m_isContainer;
}

bool IsUsable(const std::vector<RegionRecord>& regions, int i) {
  const RegionRecord& region = regions[i];
  return !region.m_isBackgroundLevel && std::ssize(region.m_outline) >= kLeastGroupVertices &&
         !region.m_excluded && !IsSpeckOfPlainRegion(regions, i);
}

int TopAncestor(const std::vector<RegionRecord>& regions, int i) {
  int ancestor = regions[i].m_parent;
  int top = ancestor;
  for (int step = 0; step < kMaxAncestorSteps && IsValidIndex(regions, ancestor); ++step) {
    top = ancestor;
    if (regions[ancestor].m_isBackgroundLevel) break;
    ancestor = regions[ancestor].m_parent;
  }
  return top;
}

Candidates FindCandidates(const std::vector<RegionRecord>& regions) {
  const int count = static_cast<int>(regions.size());
  Candidates candidates{std::vector<bool>(count), std::vector<int>(count)};
  for (int i = 0; i < count; ++i) {
    candidates.usable[i] = IsUsable(regions, i);
    candidates.top[i] = TopAncestor(regions, i);
  }
  return candidates;
}

// The regions whose boxes may overlap a box: a superset of those that do, in ascending order.
// Each region is listed in the cells of the grid that its box covers; boxes that cover no pixel
// may still overlap by BoxesOverlap, so they are listed for every box. Boxes stay as they are
// while regions are grouped.
class OverlapIndex {
 public:
  OverlapIndex(const std::vector<RegionRecord>& regions, Size image)
      : m_count(static_cast<int>(regions.size())),
        m_cellWidth(CellSide(image.width)),
        m_cellHeight(CellSide(image.height)),
        m_cells(static_cast<std::size_t>(kGridCellsPerSide) * kGridCellsPerSide),
        m_seen(regions.size(), kNone) {
    for (int i = 0; i < m_count; ++i) {
      const Box& box = regions[i].m_box;
      if (box.IsEmpty()) {
        m_everywhere.push_back(i);
        continue;
      }
      ForEachCell(box, [&](std::vector<int>& cell) { cell.push_back(i); });
    }
  }

  // `query` tells one call from the next, so that a region in several cells is listed once; it
  // must differ from every earlier call's, and the seed's own index does.
  std::vector<int> Near(const Box& box, int query) {
    std::vector<int> near;
    if (box.IsEmpty()) {
      near.resize(static_cast<std::size_t>(m_count));
      std::iota(near.begin(), near.end(), 0);
      return near;
    }
    const auto take = [&](int i) {
      if (m_seen[i] == query) return;
      m_seen[i] = query;
      near.push_back(i);
    };
    ForEachCell(box, [&](const std::vector<int>& cell) { std::ranges::for_each(cell, take); });
    std::ranges::for_each(m_everywhere, take);
    std::ranges::sort(near);
    return near;
  }

 private:
  static int CellSide(int length) {
    return std::max(1, (length + kGridCellsPerSide - 1) / kGridCellsPerSide);
  }
  // Clamping keeps the cells in order, so two boxes sharing a pixel share a cell.
  static int Cell(int position, int side) {
    return std::clamp(position / side, 0, kGridCellsPerSide - 1);
  }

  template <typename Visit>
  void ForEachCell(const Box& box, Visit visit) {
    for (int row = Cell(box.y0, m_cellHeight); row <= Cell(box.y1 - 1, m_cellHeight); ++row) {
      for (int column = Cell(box.x0, m_cellWidth); column <= Cell(box.x1 - 1, m_cellWidth);
           ++column)
        visit(m_cells[static_cast<std::size_t>(row) * kGridCellsPerSide + column]);
    }
  }

  int m_count;
  int m_cellWidth;
  int m_cellHeight;
  std::vector<std::vector<int>> m_cells;
  std::vector<int> m_everywhere;
  std::vector<int> m_seen;  // The last query that took each region.
};

// The rectangle of a growing group, its runs and the box of its members.
class GroupRectangle {
 public:
  GroupRectangle(const ZoningState& state, int seed, OutlinePolygon corners)
      : m_state(state),
        m_angle(state.m_regions[seed].m_skew),
        m_corners(std::move(corners)),
        m_box(state.m_regions[seed].m_box) {}

  // False when the rectangle crosses no row of the image. Most newcomers lie inside the
  // rectangle and leave its corners as they were; their runs are kept.
  [[nodiscard]] bool Scan() {
    if (!m_runs.IsEmpty() && m_corners == m_scannedCorners) return true;
    m_runs = ScanConvertPolygon(m_corners, m_state.Height());
    m_scannedCorners = m_corners;
    return !m_runs.IsEmpty();
  }

  // The box of the members is tested first, as the runs of the rectangle may reach beyond it.
  bool Meets(const RegionRecord& region) const {
    return BoxesOverlap(region.m_box, m_box) && MeasureRunShapeOverlap(region, {m_runs, m_box}) > 0;
  }

  [[nodiscard]] bool TakeIn(int k) {
    m_box = Union(m_box, m_state.m_regions[k].m_box);
    ExtendGroupRectangle(m_state, k, m_angle, m_corners);
    return Scan();
  }

 private:
  const ZoningState& m_state;
  double m_angle;
  OutlinePolygon m_corners;
  OutlinePolygon m_scannedCorners;  // Those that m_runs were scanned from.
  RunShape m_runs;
  Box m_box;
};

enum class RoundResult { kNoMember, kGrouped, kFailed };

class Grouper {
 public:
  explicit Grouper(ZoningState& state)
      : m_state(state),
        m_regions(state.m_regions),
        m_candidates(FindCandidates(m_regions)),
        m_overlaps(m_regions, state.ImageSize()) {}

  [[nodiscard]] ZoningStatus GroupAroundSeeds() {
    const int count = static_cast<int>(m_regions.size());
    for (int seed = 0; seed < count; ++seed) {
      if (!m_candidates.usable[seed]) continue;
      for (const int j : m_overlaps.Near(m_regions[seed].m_box, seed)) {
        if (!StartsRound(seed, j)) continue;
        const RoundResult result = GroupRound(seed);
        if (result == RoundResult::kFailed) return ZS_FAILED;
        if (result == RoundResult::kNoMember) break;
      }
    }
    return ZS_OK;
  }

 private:
  bool SharesBackground(int k, int seed) const {
    return m_candidates.usable[k] && m_candidates.top[k] == m_candidates.top[seed];
  }

  bool StartsRound(int seed, int j) const {
    return j != seed && SharesBackground(j, seed) &&
           BoxesOverlap(m_regions[j].m_box, m_regions[seed].m_box);
  }

  RoundResult GroupRound(int seed) {
    std::optional<OutlinePolygon> corners = GetSkewedRectangle(m_state, seed);
    if (!corners) return RoundResult::kNoMember;
    GroupRectangle rectangle(m_state, seed, std::move(*corners));
    if (!rectangle.Scan()) return RoundResult::kFailed;

    const int group = m_state.m_groupCount;
    bool found = false;
    for (int k = 0; k < std::ssize(m_regions); ++k) {
      if (k == seed || !SharesBackground(k, seed) || !rectangle.Meets(m_regions[k])) continue;
      m_state.m_groupIds[seed] = group;
      if (!rectangle.TakeIn(k)) return RoundResult::kFailed;
      m_state.m_groupIds[k] = group;
      found = true;
    }
    if (!found) return RoundResult::kNoMember;

    for (int k = 0; k < std::ssize(m_regions); ++k) {
      if (m_state.m_groupIds[k] == group) m_candidates.usable[k] = false;
    }
    if (!SwallowEarlierGroups(rectangle, group)) return RoundResult::kFailed;
    ++m_state.m_groupCount;
    return RoundResult::kGrouped;
  }

  // An earlier group that one of its regions ties to the new rectangle joins the new group.
  [[nodiscard]] bool SwallowEarlierGroups(GroupRectangle& rectangle, int group) {
    for (int earlier = 0; earlier < group; ++earlier) {
      if (!GroupMeets(earlier, rectangle)) continue;
      for (int c = 0; c < std::ssize(m_regions); ++c) {
        if (m_state.m_groupIds[c] != earlier) continue;
        if (!rectangle.TakeIn(c)) return false;
        m_state.m_groupIds[c] = group;
      }
    }
    return true;
  }

  bool GroupMeets(int group, const GroupRectangle& rectangle) const {
    for (int k = 0; k < std::ssize(m_regions); ++k) {
      if (m_state.m_groupIds[k] == group && rectangle.Meets(m_regions[k])) return true;
    }
    return false;
  }

  ZoningState& m_state;
  const std::vector<RegionRecord>& m_regions;
  Candidates m_candidates;
  OverlapIndex m_overlaps;
};

// Merges leave ids without members; those in use are numbered again in their order.
void CloseIdGaps(ZoningState& state) {
  if (state.m_groupCount <= 1) return;
  std::vector<int> renumbered(state.m_groupCount, kNone);
  for (const int id : state.m_groupIds) {
    if (id != kNone) renumbered[id] = 0;
  }
  int next = 0;
  for (int& id : renumbered) {
    if (id != kNone) id = next++;
  }
  for (int& id : state.m_groupIds) {
    if (id != kNone) id = renumbered[id];
  }
  state.m_groupCount = next;
}

bool HasGroupingInputs(const ZoningState& state) {
  return !state.m_regions.empty() && state.Width() >= 1 && state.Height() >= 1 &&
         state.m_resolution.x >= 1 && state.m_resolution.y >= 1;
}

}  // namespace

ZoningStatus GroupRegions(ZoningState& state) {
  if (!HasGroupingInputs(state)) return ZS_OK;
  state.m_groupCount = 0;
  state.m_groupIds.assign(state.m_regions.size(), kNone);
  if (Grouper(state).GroupAroundSeeds() == ZS_FAILED) return ZS_FAILED;
  CloseIdGaps(state);
  state.m_regionsGrouped = true;
  return ZS_OK;
}

bool ExtendGroupRectangle(const ZoningState& state, int k, double angle,
                          OutlinePolygon& rectangle) {
  if (std::ssize(rectangle) != kRectangleVertexCount || !IsValidIndex(state.m_regions, k) ||
      std::ssize(state.m_regions[k].m_outline) < kLeastGroupVertices) {
    return false;
  }
  const RegionRecord& region = state.m_regions[k];
  Point bottomLeft{region.m_box.x0, region.m_box.y1};
  Point bottomRight{region.m_box.x1, region.m_box.y1};
  Point topRight{region.m_box.x1, region.m_box.y0};
  Point topLeft{region.m_box.x0, region.m_box.y0};
  if (std::fabs(angle) >= kLeastTurnedSkew) {
    const SkewFrame frame(angle);
    const FrameBounds bounds = frame.Bounds(region.m_outline);
    const Size image = state.ImageSize();
    bottomLeft = frame.ImageCorner(bounds.umin, bounds.vmax, image);
    bottomRight = frame.ImageCorner(bounds.umax, bounds.vmax, image);
    topRight = frame.ImageCorner(bounds.umax, bounds.vmin, image);
    topLeft = frame.ImageCorner(bounds.umin, bounds.vmin, image);
  }
  rectangle[0] = {std::min(rectangle[0].x, bottomLeft.x), std::max(rectangle[0].y, bottomLeft.y)};
  rectangle[1] = {std::max(rectangle[1].x, bottomRight.x), std::max(rectangle[1].y, bottomRight.y)};
  rectangle[2] = {std::max(rectangle[2].x, topRight.x), std::min(rectangle[2].y, topRight.y)};
  rectangle[3] = {std::min(rectangle[3].x, topLeft.x), std::min(rectangle[3].y, topLeft.y)};
  rectangle[4] = rectangle[0];
  return true;
}

}  // namespace vesparol::zoning
