// The page's zones must hang under one background that encloses them, first in the list, before
// the background regions are resolved.
//
// Without a background region a whole-image rectangle is put in front. Otherwise the largest
// background is the main one; when some region sticks out of it, it is rebuilt as the outline of
// the union of every kept region, with the gaps between them in rows and columns filled, or as the
// whole image when even that union falls apart. The main background then moves to index 0, and
// every stored index follows its region. New shapes are built aside and the list is reordered
// without allocating, so that it stays whole when memory runs out.

#include "zoning/final/postpass/enclosing_background.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/polygon_predicates.h"
#include "zoning/final/common/kept_background.h"

namespace vesparol::zoning {
namespace {

// How a main background's colour is known: it is set when the region is made, never tested.
constexpr int kColourFixedWhenMade = 2;

// The root background that lies over every other typed region outside its subtree.
constexpr int kRootBackgroundSubType = 1;

bool AnyOtherKeptRegionIsColour(const ZoningState& state, int self) {
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (k != self && !state.m_regions[k].m_excluded && state.m_regions[k].m_colour) return true;
  }
  return false;
}

// The facts of a page background. It stands at index 0, so its links name itself there; the
// colour flag is only ever raised.
void ApplyBackgroundSettings(RegionRecord& region, bool colour) {
  region.m_type = RegionClass::BACKGROUND;
  region.m_subType = kRootBackgroundSubType;
  region.m_fromText = false;
  region.m_skew = 0;
  region.m_orientation = kTextAlongRows;
  region.m_vertical = false;
  region.m_scores.Clear();
  region.m_partCount = 0;
  region.m_isBackgroundLevel = true;
  region.m_isContainer = false;
  region.m_hasContainer = false;
  region.m_parent = 0;
  region.m_link = 0;
  region.m_container = 0;
  region.m_isGroup = false;
  region.m_isGrouped = false;
  region.m_colourCode = kColourFixedWhenMade;
  region.m_textSize = kNoTextSize;
  region.m_level = 0;
  region.m_nestingLevel = 0;
  region.m_final = true;
  region.m_colour = region.m_colour || colour;
}

// Moves region `from` to the front, the ones before it one place up, with their group ids. Every
// link below `linkLimit` is renumbered to where its region now stands; others are left alone.
// Only the group ids may need memory, and they are settled before any record moves.
void MoveRegionToFront(ZoningState& state, int from, int linkLimit) {
  std::vector<int>& groupIds = state.m_groupIds;
  if (from < std::ssize(groupIds)) {
    std::rotate(groupIds.begin(), groupIds.begin() + from, groupIds.begin() + from + 1);
  } else if (!groupIds.empty()) {
    groupIds.insert(groupIds.begin(), kNone);  // The front region was in no group.
  }
  std::vector<RegionRecord>& regions = state.m_regions;
  std::rotate(regions.begin(), regions.begin() + from, regions.begin() + from + 1);
  const auto renumbered = [&](int v) {
    if (v < 0 || v >= linkLimit) return v;
    if (v == from) return 0;
    return v < from ? v + 1 : v;
  };
  for (int k = 0; k < std::ssize(regions); ++k) {
    RegionRecord& region = regions[k];
    region.m_parent = renumbered(region.m_parent);
    region.m_link = renumbered(region.m_link);
    region.m_container = renumbered(region.m_container);
    region.m_index = k;
  }
}

// A whole-image background with its histograms, in front of the list.
ZoningStatus InsertWholeImageBackground(ZoningState& state) {
  const Size image = state.ImageSize();
  std::optional<ShapeRecord> shape = ShapeFromOutline(BoxOutline(image.Bounds()), image);
  if (!shape) return ZS_FAILED;
  RegionRecord background;
  background.ReplaceShape(std::move(*shape));
  ApplyBackgroundSettings(background, AnyOtherKeptRegionIsColour(state, kNone));
  if (background.BuildRunsAndHistograms(state.Planes()) == ZS_FAILED) return ZS_FAILED;
  const int oldCount = static_cast<int>(std::ssize(state.m_regions));
  if (!state.m_groupIds.empty()) state.m_groupIds.reserve(state.m_groupIds.size() + 1);
  state.m_regions.push_back(std::move(background));
  MoveRegionToFront(state, oldCount, oldCount);
  RegionRecord& front = state.m_regions.front();
  front.m_parent = front.m_link = front.m_container = 0;
  return ZS_OK;
}

// The largest kept background; on a tie the last one in the list when it is among the largest,
// else the first of them.
int ChooseMainBackground(const ZoningState& state) {
  int main = kNone;
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (IsKeptBackground(state.m_regions[k])) main = k;
  }
  if (main == kNone) return kNone;
  std::int64_t area = state.m_regions[main].m_area;
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    const RegionRecord& region = state.m_regions[k];
    if (IsKeptBackground(region) && region.m_area > area) {
      main = k;
      area = region.m_area;
    }
  }
  return main;
}

// Excluded regions count too: the background must enclose whatever a later pass may bring back.
bool EnclosesEveryRegion(const ZoningState& state, int main) {
  const RegionRecord& outer = state.m_regions[main];
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (k == main) continue;
    const RegionRecord& region = state.m_regions[k];
    if (!BoxInsideBox(region.m_box, outer.m_box) ||
        !PolygonInsidePolygon(region.m_outline, outer.m_outline))
      return false;
  }
  return true;
}

Box KeptRegionsBox(const ZoningState& state, int main) {
  Box box = state.m_regions[main].m_box;
  for (int k = 0; k < std::ssize(state.m_regions); ++k) {
    if (k != main && !state.m_regions[k].m_excluded) box = Union(box, state.m_regions[k].m_box);
  }
  return box;
}

// The outline around the kept regions, joined along rows and columns; the whole image when they
// stay apart even then. Nothing when the union leaves no outline to trace.
std::optional<OutlinePolygon> UnionOutline(const ZoningState& state, const Box& unionBox) {
  Window window(unionBox, state.ImageSize());
  for (const RegionRecord& region : state.m_regions) {
    if (!region.m_excluded) PaintRunShapeWindow(window, region.m_runs, kLabelForeground);
  }
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  if (HasSeveralRegionsInRect(window, window.Bounds()) >= 2)
    return BoxOutline(state.ImageSize().Bounds());
  std::optional<OutlinePolygon> outline = TraceOutline(window);
  if (!outline || std::ssize(*outline) < kRectangleVertexCount) return std::nullopt;
  return Translated(std::move(*outline), window.Origin());
}

// Gives the main background the union's outline. Its links are those of index 0 afterwards.
ZoningStatus RebuildAroundUnion(ZoningState& state, int main, const Box& unionBox) {
  std::optional<OutlinePolygon> outline = UnionOutline(state, unionBox);
  if (!outline) return ZS_FAILED;
  std::optional<ShapeRecord> shape = ShapeFromOutline(std::move(*outline), state.ImageSize());
  if (!shape) return ZS_FAILED;
  RegionRecord rebuilt = state.m_regions[main];
  rebuilt.ReplaceShape(std::move(*shape));
  if (rebuilt.BuildRunsAndHistograms(state.Planes()) == ZS_FAILED) return ZS_FAILED;
  ApplyBackgroundSettings(rebuilt, AnyOtherKeptRegionIsColour(state, main));
  state.m_regions[main] = std::move(rebuilt);
  return ZS_OK;
}

// A background hangs from the page unless it lies on another background or a container.
void ReparentOtherBackgrounds(ZoningState& state) {
  for (int k = 1; k < std::ssize(state.m_regions); ++k) {
    RegionRecord& region = state.m_regions[k];
    if (!IsKeptBackground(region)) continue;
    const int parent = region.m_parent;
    if (parent == k) {
      region.m_parent = 0;
    } else if (parent != 0) {
      const bool holds = IsRegionIndex(state, parent) &&
                         (state.m_regions[parent].m_type == RegionClass::BACKGROUND ||
                          state.m_regions[parent].m_isContainer);
      if (!holds) region.m_parent = 0;
    }
  }
}

}  // namespace

ZoningStatus EnsureBackgroundRegion(ZoningState& state) {
  if (std::ssize(state.m_regions) < 2) return ZS_OK;
  const int main = ChooseMainBackground(state);
  if (main == kNone) return InsertWholeImageBackground(state);
  const bool rebuild = !EnclosesEveryRegion(state, main);
  if (rebuild) {
    const Box unionBox = KeptRegionsBox(state, main);
    if (unionBox.Width() < 1 || unionBox.Height() < 1) return ZS_OK;
    if (RebuildAroundUnion(state, main, unionBox) == ZS_FAILED) return ZS_FAILED;
  }
  MoveRegionToFront(state, main, static_cast<int>(std::ssize(state.m_regions)));
  if (rebuild) {
    RegionRecord& front = state.m_regions.front();
    front.m_parent = front.m_link = front.m_container = 0;
  }
  ReparentOtherBackgrounds(state);
  return ZS_OK;
}

}  // namespace vesparol::zoning
