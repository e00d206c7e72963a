// The merged text region is the union of the seed and its members, painted into a window over
// their common box, with the gaps of every row and column filled. A region that is neither seed
// nor member but lies on that union is cut out of it; if cutting leaves the union in pieces, or
// leaves nothing, the region lies across the text and the merge is given up. The union is also
// given up when it falls into pieces without any cut: only one outline is traced, and the pixels
// of the other pieces would be lost while all the members are excluded.
//
// The new record is built aside and appended only when it holds, so that a merge given up
// leaves the list as it was. It takes the seed's kind and links, and sums the members' evidence
// without normalising it: a region made of three weighs about three. Its text size is the
// area-weighted mean of the measured sizes; the seed counts once, even when it carries a mark.

#include "zoning/final/text/group_merging.h"
#include "zoning/final/common/text_size_mean.h"

#include <iterator>
#include <optional>
#include <utility>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::zoning {
namespace {

// An area-weighted sum over this many pixels or fewer has no weight.

bool IsMarked(const std::vector<bool>& group, int j) { return j < std::ssize(group) && group[j]; }

// ---- Resolution.

bool HasChildMember(const ZoningState& state, int seed, const std::vector<bool>& group) {
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsMarked(group, j) && state.m_regions[j].m_parent == seed) return true;
  }
  return false;
}

// The siblings stay marked, and nothing else: without a sibling no mark is left.
void KeepSiblingMembers(const ZoningState& state, int seed, std::vector<bool>& group) {
  const int parent = state.m_regions[seed].m_parent;
  for (int j = 0; j < std::ssize(group); ++j) {
    const RegionRecord& region = state.m_regions[j];
    group[j] = group[j] && j != seed && !region.m_excluded && region.m_parent == parent;
  }
}

// ---- The merged shape.

Box UnionBox(const ZoningState& state, int seed, const std::vector<bool>& group) {
  Box box = state.m_regions[seed].m_box;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsMarked(group, j)) box = Union(box, state.m_regions[j].m_box);
  }
  return box;
}

bool IsCarved(const ZoningState& state, int seed, const std::vector<bool>& group, int j,
              const Box& unionBox) {
  const RegionRecord& region = state.m_regions[j];
  return j != seed && !IsMarked(group, j) && !region.m_excluded &&
         region.m_type != RegionClass::BACKGROUND && BoxesOverlap(region.m_box, unionBox);
}

// The union in its window, and whether it is known to be one piece. A cut that takes none of its
// pixels leaves the pieces as they were, so they are counted again only after a cut that took
// some: many regions carved from a busy page's union lie in its box but off its pixels.
class CarvedUnion {
 public:
  explicit CarvedUnion(Window& window) : m_window(window) {}

  // Takes the region's pixels out of the union; false when that leaves other than one piece.
  bool CarveOut(const RunShape& runs) {
    if (ClearUnionPixels(runs)) m_pieces = Pieces::kUncounted;
    return IsOnePiece();
  }

  bool IsOnePiece() {
    if (m_pieces == Pieces::kUncounted) {
      m_pieces =
          HasSeveralRegionsInRect(m_window, m_window.Bounds()) == 1 ? Pieces::kOne : Pieces::kOther;
    }
    return m_pieces == Pieces::kOne;
  }

 private:
  // The union holds only foreground and background, so clearing the foreground under the runs is
  // all that a cut changes.
  bool ClearUnionPixels(const RunShape& runs) {
    if (m_window.OverhangsRightOrBottom()) return false;
    bool cleared = false;
    ForEachRun(runs, m_window.BoxInImage(), [&](int y, Range run) {
      Label* const pixels = &m_window.AtImage(run.start, y);
      for (int i = 0; i < run.Length(); ++i) {
        cleared = cleared || pixels[i] == kLabelForeground;
        pixels[i] = kLabelBackground;
      }
    });
    return cleared;
  }

  enum class Pieces { kUncounted, kOne, kOther };

  Window& m_window;
  Pieces m_pieces = Pieces::kUncounted;
};

std::optional<ShapeRecord> MergedShape(const ZoningState& state, int seed,
                                       const std::vector<bool>& group) {
  const Box unionBox = UnionBox(state, seed, group);
  if (unionBox.IsEmpty()) return std::nullopt;
  Window window(unionBox, state.ImageSize());
  PaintRunShapeWindow(window, state.m_regions[seed].m_runs, kLabelForeground);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsMarked(group, j))
      PaintRunShapeWindow(window, state.m_regions[j].m_runs, kLabelForeground);
  }
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  CarvedUnion carved(window);
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsCarved(state, seed, group, j, unionBox) && !carved.CarveOut(state.m_regions[j].m_runs))
      return std::nullopt;
  }
  if (!carved.IsOnePiece()) return std::nullopt;
  std::optional<OutlinePolygon> outline = TraceOutline(window);
  if (!outline || std::ssize(*outline) < kRectangleVertexCount) return std::nullopt;
  return ShapeFromOutline(Translated(std::move(*outline), window.Origin()), state.ImageSize());
}

// ---- The merged record.

RegionRecord SeedKind(const RegionRecord& seed, ShapeRecord shape) {
  RegionRecord merged;
  merged.ReplaceShape(std::move(shape));
  merged.m_type = seed.m_type;
  merged.m_fromText = seed.m_fromText;
  merged.m_skew = seed.m_skew;
  merged.m_orientation = seed.m_orientation;
  merged.m_vertical = seed.m_vertical;
  merged.m_scores.byClass = seed.m_scores.byClass;
  merged.m_partCount = seed.m_partCount;
  merged.m_isBackgroundLevel = seed.m_isBackgroundLevel;
  merged.m_isContainer = seed.m_isContainer;
  merged.m_hasContainer = seed.m_hasContainer;
  merged.m_link = seed.m_link;
  merged.m_parent = seed.m_parent;
  merged.m_isGrouped = seed.m_isGrouped;
  merged.m_container = seed.m_container;
  merged.m_colour = seed.m_colour;
  merged.m_colourCode = seed.m_colourCode;
  merged.m_textSize = seed.m_textSize;
  merged.m_level = seed.m_level;
  merged.m_nestingLevel = seed.m_nestingLevel;
  merged.m_final = false;
  return merged;
}

void AddMemberEvidence(RegionRecord& merged, const ZoningState& state, int seed,
                       const std::vector<bool>& group) {
  TextSizeMean size;
  size.Add(state.m_regions[seed].m_textSize, static_cast<double>(state.m_regions[seed].m_area));
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (j == seed || !IsMarked(group, j)) continue;
    const RegionRecord& member = state.m_regions[j];
    merged.m_fromText = merged.m_fromText && member.m_fromText;
    for (int k = 0; k < kClassCount; ++k) merged.m_scores.byClass[k] += member.m_scores.byClass[k];
    merged.m_partCount += member.m_partCount;
    merged.m_colour = merged.m_colour || member.m_colour;
    size.Add(member.m_textSize, static_cast<double>(member.m_area));
  }
  merged.m_textSize = size.Mean(merged.m_textSize);
}

void ExcludeIntoGroup(ZoningState& state, int seed, const std::vector<bool>& group, int merged) {
  for (int j = 0; j < merged; ++j) {
    if (j != seed && !IsMarked(group, j)) continue;
    RegionRecord& member = state.m_regions[j];
    member.m_excluded = true;
    member.m_isGrouped = true;
    member.m_container = merged;
  }
}

}  // namespace

void ResolveTextGroup(const ZoningState& state, int seed, int entryCount,
                      std::vector<bool>& group) {
  const int parent = state.m_regions[seed].m_parent;
  if (parent >= 0 && parent < entryCount) {
    if (HasChildMember(state, seed, group)) {
      group.assign(group.size(), false);
    } else {
      KeepSiblingMembers(state, seed, group);
    }
  }
  for (int j = 0; j < std::ssize(group); ++j) {
    if (state.m_regions[j].m_parent == seed) group[j] = true;
  }
}

ZoningStatus MergeGroupedText(ZoningState& state, int seed, const std::vector<bool>& group) {
  std::optional<ShapeRecord> shape = MergedShape(state, seed, group);
  if (!shape) return ZS_OK;
  RegionRecord merged = SeedKind(state.m_regions[seed], std::move(*shape));
  AddMemberEvidence(merged, state, seed, group);
  if (merged.BuildRunsAndHistograms(state.Planes()) == ZS_FAILED) return ZS_FAILED;
  merged.m_isGroup = true;
  merged.m_type = RegionClass::TEXT;
  const int index = static_cast<int>(state.m_regions.size());
  state.m_regions.push_back(std::move(merged));
  ExcludeIntoGroup(state, seed, group, index);
  return ZS_OK;
}

}  // namespace vesparol::zoning
