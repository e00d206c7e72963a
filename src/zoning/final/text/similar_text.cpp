// Pieces of one text block that earlier steps left apart are melted into the first of them. A
// seed's group must agree with it in text size, and must not look like a row of columns: a
// member beside the largest region, as long as it or about one length away from it, is the next
// column of a page, not part of the block.
//
// The seed is painted with its members into a window over their boxes, the spans between them
// are closed, the other regions in the way are cut out again, and the outline of what is left is
// traced. Only one outline is traced, so when the cut-outs leave more than one piece the members
// would take the pixels of the others out of the list with them: such a merge is refused, and so
// is one that leaves nothing. The merged seed is looked at again, so that it can take in the
// neighbours its new outline reaches.

#include "zoning/final/text/similar_text.h"
#include "zoning/final/common/text_size_mean.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_filters.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/tracing.h"
#include "zoning/core/line_profile.h"
#include "zoning/final/text/similar_group.h"

namespace vesparol::zoning {
namespace {

// Every member's text size within these factors of the seed's; text may also be smaller.
constexpr double kLargestSizeFactor = 1.4;
constexpr double kSmallestSizeFactor = 0.6;
// Columns beside the largest region: of its length within this share, or as far from it.
constexpr double kColumnLengthTolerance = 0.05;
constexpr double kColumnGapTolerance = 0.1;
constexpr double kHundredthsPerInch = 100.0;

bool IsMember(const GroupMarks& marks, int seed, int j) { return j != seed && marks[j]; }

bool SizesFit(const ZoningState& state, int seed, const GroupMarks& marks) {
  const int size = state.m_regions[seed].m_textSize;
  const int largest = RoundHalfAway(kLargestSizeFactor * size);
  const int smallest = RoundHalfAway(kSmallestSizeFactor * size);
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (!marks[j]) continue;
    const RegionRecord& region = state.m_regions[j];
    if (region.m_textSize > largest) return false;
    if (region.m_type != RegionClass::TEXT && region.m_textSize < smallest) return false;
  }
  return true;
}

// The first of the largest, the seed before any member.
int LargestOf(const ZoningState& state, int seed, const GroupMarks& marks) {
  int largest = seed;
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (IsMember(marks, seed, j) && state.m_regions[j].m_area > state.m_regions[largest].m_area)
      largest = j;
  }
  return largest;
}

Range SpanAlongLines(const RegionRecord& region, bool horizontalLines) {
  return horizontalLines ? region.m_box.Columns() : region.m_box.Rows();
}

bool IsBesideLikeAColumn(Range largest, Range other) {
  const bool before = other.end < largest.start;
  if (!before && other.start <= largest.end) return false;
  const double length = largest.Length();
  if (length <= 0) return true;
  if (std::abs(other.Length() / length - 1) <= kColumnLengthTolerance) return true;
  const int gap = before ? largest.start - other.end : other.start - largest.end;
  return std::abs(gap / length - 1) <= kColumnGapTolerance;
}

bool LooksLikeColumns(const ZoningState& state, int seed, const GroupMarks& marks) {
  const int largest = LargestOf(state, seed, marks);
  const bool horizontal = LinesAlongRows(state.m_regions[largest].m_orientation);
  const Range span = SpanAlongLines(state.m_regions[largest], horizontal);
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (j == largest || !marks[j]) continue;
    if (IsBesideLikeAColumn(span, SpanAlongLines(state.m_regions[j], horizontal))) return true;
  }
  return false;
}

// ---- The merged shape, built aside.

Box MergedBox(const ZoningState& state, const GroupMarks& marks) {
  std::optional<Box> box;
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (marks[j]) box = box ? Union(*box, state.m_regions[j].m_box) : state.m_regions[j].m_box;
  }
  return Intersection(box.value_or(Box{}), state.ImageSize().Bounds());
}

bool IsCutOut(const RegionRecord& region, const Box& box) {
  return !region.m_excluded && region.m_type != RegionClass::JUNK &&
         region.m_type != RegionClass::BACKGROUND && BoxesOverlap(region.m_box, box);
}

// Nothing unless exactly one piece is left.
std::optional<ShapeRecord> MergedShape(const ZoningState& state, int seed,
                                       const GroupMarks& marks) {
  const Box box = MergedBox(state, marks);
  if (box.IsEmpty()) return std::nullopt;
  Window window(box, state.ImageSize());
  PaintRunShapeWindow(window, state.m_regions[seed].m_runs, kLabelForeground);
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (IsMember(marks, seed, j)) {
      PaintRunShapeWindow(window, state.m_regions[j].m_runs, kLabelForeground);
    }
  }
  FillSpansInRect(window, window.Bounds(), kLabelForeground);
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (j == seed || marks[j] || !IsCutOut(state.m_regions[j], box)) continue;
    RenderRunShapeWindow(window, state.m_regions[j].m_runs,
                         {.passed = kLabelBackground, .failed = kLabelBackground});
  }
  if (HasSeveralRegionsInRect(window, window.Bounds()) != 1) return std::nullopt;
  return TraceFirstWindowRegion(window);
}

// ---- The seed takes over.

int WeightedTextSize(const ZoningState& state, int seed, const GroupMarks& marks) {
  TextSizeMean size;
  for (int j = 0; j < std::ssize(marks); ++j) {
    const RegionRecord& region = state.m_regions[j];
    if (marks[j]) size.Add(region.m_textSize, static_cast<double>(region.m_area));
  }
  return size.Mean(state.m_regions[seed].m_textSize);
}

// The lines of the merged shape when it has found at least as many as the pieces suggest, else
// the members' sizes.
void MeasureMergedText(ZoningState& state, int seed, const GroupMarks& marks, int memberCount,
                       int previousParts) {
  const RegionLines lines = MeasureRegionLines(state, seed);
  RegionRecord& region = state.m_regions[seed];
  if (lines.lineCount > 0 && lines.lineCount >= previousParts - memberCount + 1) {
    region.m_partCount = lines.lineCount;
    const int unit = state.Unit();
    if (unit > 0)
      region.m_textSize = RoundHalfAway(lines.meanLineWidth * kHundredthsPerInch / unit);
    return;
  }
  region.m_textSize = WeightedTextSize(state, seed, marks);
}

void TakeColourAndNesting(ZoningState& state, int seed, const GroupMarks& marks) {
  RegionRecord& region = state.m_regions[seed];
  for (int j = 0; j < std::ssize(marks); ++j) {
    if (!IsMember(marks, seed, j)) continue;
    const RegionRecord& member = state.m_regions[j];
    region.m_colour = region.m_colour || member.m_colour;
    region.m_nestingLevel = std::max(region.m_nestingLevel, member.m_nestingLevel);
  }
}

// The seed keeps its new geometry, its lines and its colour, and is otherwise what the member
// was.
void TakeOverFrom(RegionRecord& seed, const RegionRecord& member) {
  seed.m_type = member.m_type;
  seed.m_fromText = member.m_fromText;
  seed.m_skew = member.m_skew;
  seed.m_orientation = member.m_orientation;
  seed.m_vertical = member.m_vertical;
  seed.m_isBackgroundLevel = member.m_isBackgroundLevel;
  seed.m_isContainer = member.m_isContainer;
  seed.m_hasContainer = member.m_hasContainer;
  seed.m_link = member.m_link;
  seed.m_parent = member.m_parent;
  seed.m_isGroup = member.m_isGroup;
  seed.m_isGrouped = member.m_isGrouped;
  seed.m_container = member.m_container;
  seed.m_colourCode = member.m_colourCode;
  seed.m_textSize = member.m_textSize;
  seed.m_level = member.m_level;
  seed.m_final = member.m_final;
  seed.m_scores.byClass = member.m_scores.byClass;
}

// Group ids stand for the leading regions and leave with them. Returns the seed's new index.
int RemoveMembers(ZoningState& state, int seed, GroupMarks marks) {
  marks[seed] = false;
  std::vector<int> keptIds;
  for (int j = 0; j < std::ssize(state.m_groupIds); ++j) {
    if (j >= std::ssize(marks) || !marks[j]) keptIds.push_back(state.m_groupIds[j]);
  }
  state.m_groupIds = std::move(keptIds);
  const int below = static_cast<int>(std::count(marks.begin(), marks.begin() + seed, true));
  RemoveEntriesFromList(state.m_regions, marks);
  return seed - below;
}

struct Merge {
  ZoningStatus status = ZS_OK;
  int seed = kNone;  // Where the merged seed stands; kNone when the merge was refused.
};

Merge MergeIntoSeed(ZoningState& state, int seed, const GroupMarks& marks, int memberCount) {
  std::optional<ShapeRecord> shape = MergedShape(state, seed, marks);
  if (!shape) return {};
  RegionRecord& region = state.m_regions[seed];
  const int previousParts = region.m_partCount;
  region.ReplaceShape(std::move(*shape));
  state.m_status = region.BuildRunsAndHistograms(state.Planes());
  if (state.m_status == ZS_FAILED) return {ZS_FAILED};
  TakeColourAndNesting(state, seed, marks);
  MeasureMergedText(state, seed, marks, memberCount, previousParts);
  const int dominant = LargestOf(state, seed, marks);
  if (dominant != seed) TakeOverFrom(state.m_regions[seed], state.m_regions[dominant]);
  return {ZS_OK, RemoveMembers(state, seed, marks)};
}

bool IsSeed(const RegionRecord& region) {
  return !region.m_excluded && region.m_type == RegionClass::TEXT;
}

}  // namespace

ZoningStatus MergeSimilarTextRegions(ZoningState& state) {
  GroupMarks marks;
  // A merge reshapes the seed and removes its members, so the boxes are filed again after one.
  RegionBoxIndex boxes;
  for (int i = 0; i < std::ssize(state.m_regions);) {
    if (!IsSeed(state.m_regions[i])) {
      ++i;
      continue;
    }
    const int members = CollectSimilarGroup(state, i, marks, boxes);
    if (members < 2 || state.m_regions[i].m_textSize <= 0 || !SizesFit(state, i, marks) ||
        LooksLikeColumns(state, i, marks)) {
      ++i;
      continue;
    }
    const Merge merge = MergeIntoSeed(state, i, marks, members);
    if (merge.status == ZS_FAILED) return ZS_FAILED;
    if (merge.seed != kNone) boxes.Forget();
    i = merge.seed == kNone ? i + 1 : merge.seed;
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
