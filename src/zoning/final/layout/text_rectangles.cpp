// A block of text whose outline is ragged stands for its rectangle, turned by its skew, once every
// other region that reaches into that rectangle is text lying almost wholly inside it: those are
// lines or words of the same block, and the rectangle takes their place. Text of a clearly larger
// size is a heading, not part of the block, unless it is a sliver of the rectangle; the looser the
// block fills its rectangle, the less larger text it takes in.

#include "zoning/final/layout/text_rectangles.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"
#include "regiontoolkit/rounding.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/shape_sets.h"
#include "zoning/classify/common/region_removal.h"
#include "zoning/core/skewed_rectangles.h"

namespace vesparol::zoning {
namespace {

// A region inside may stick out of the rectangle by a fiftieth of a square inch, but by no less
// than this many pixels, and by no more than this share of its area.
constexpr double kOutsideSquareInches = 0.02;
constexpr int kLeastOutsideMargin = 5;
constexpr double kLeastInsideShare = 0.95;

// Larger text is taken in only while it is a sliver of the rectangle: a share up to the value of
// 1.05 - 1 in double arithmetic, just above 0.05.
constexpr double kMostLargerTextShare = 0.050000000000000044;

// How much larger, as a step of the text size, text may be for the fill of the block.
struct SizeStepLimit {
  double leastFill;
  double mostSizeStep;  // Exclusive.
};
constexpr SizeStepLimit kSizeStepLimits[] = {
    {0.95, 1.11111},
    {0.9, 0.888888},
    {0.8, 0.666666},
    {0.0, 0.444444},
};

bool IsCandidate(const RegionRecord& region) {
  return region.m_type == RegionClass::TEXT && !region.m_excluded && !region.m_box.IsEmpty() &&
         !region.HasRectangleOutline();
}

double SizeStepLimitFor(double fill) {
  for (const SizeStepLimit& limit : kSizeStepLimits) {
    if (fill >= limit.leastFill) return limit.mostSizeStep;
  }
  return kSizeStepLimits[std::size(kSizeStepLimits) - 1].mostSizeStep;
}

struct TextRectangle {
  int block = kNone;
  ShapeRecord shape;  // Its box also holds the block's box.
  double fill = 0;    // Of the block in it.
  int margin = 0;
};

// The rectangle of block i; nothing when it cannot be made or crosses no row of the image.
std::optional<TextRectangle> MakeRectangle(const ZoningState& state, int i, int margin) {
  std::optional<OutlinePolygon> corners = GetSkewedRectangle(state, i);
  if (!corners || std::ssize(*corners) != kRectangleVertexCount) return std::nullopt;
  std::optional<ShapeRecord> shape = ShapeFromOutline(std::move(*corners), state.ImageSize());
  if (!shape) return std::nullopt;
  const RegionRecord& block = state.m_regions[i];
  shape->m_box = Union(block.m_box, shape->m_box);
  const double fill = Share(block.m_area, shape->m_area);
  return TextRectangle{i, std::move(*shape), fill, margin};
}

bool IsIgnored(const ZoningState& state, const TextRectangle& rectangle, int j) {
  const RegionRecord& region = state.m_regions[j];
  return j == rectangle.block || region.m_excluded || region.m_type == RegionClass::JUNK ||
         region.m_type == RegionClass::BACKGROUND ||
         j == state.m_regions[rectangle.block].m_parent || region.m_isContainer ||
         !BoxesOverlap(region.m_box, rectangle.shape.m_box);
}

// Region j, which shares `shared` pixels with the rectangle, is part of the block.
bool BelongsToBlock(const ZoningState& state, const TextRectangle& rectangle, int j,
                    std::int64_t shared) {
  const RegionRecord& region = state.m_regions[j];
  if (region.m_type != RegionClass::TEXT) return false;
  if (shared < region.m_area - rectangle.margin) return false;
  if (shared < RoundHalfAway(kLeastInsideShare * static_cast<double>(region.m_area))) return false;
  const int blockSize = state.m_regions[rectangle.block].m_textSize;
  const double sizeStep =
      blockSize > 0 ? static_cast<double>(region.m_textSize) / blockSize - 1 : 0.0;
  const double share = Share(region.m_area, rectangle.shape.m_area);
  return !(sizeStep >= SizeStepLimitFor(rectangle.fill) && share >= kMostLargerTextShare);
}

// The regions that the rectangle takes in, in ascending order; nothing when one that reaches
// into it does not belong to the block.
std::optional<std::vector<int>> FindAbsorbed(const ZoningState& state,
                                             const TextRectangle& rectangle) {
  std::vector<int> absorbed;
  for (int j = 0; j < std::ssize(state.m_regions); ++j) {
    if (IsIgnored(state, rectangle, j)) continue;
    const std::int64_t shared = MeasureRunShapeOverlap(state.m_regions[j], rectangle.shape);
    if (shared < 1) continue;
    if (!BelongsToBlock(state, rectangle, j, shared)) return std::nullopt;
    absorbed.push_back(j);
  }
  return absorbed;
}

// The block becomes its rectangle; type, scores, skew, parent and text size stay. Returns where
// the block stands once the absorbed regions are gone.
int TakeRectangle(ZoningState& state, TextRectangle rectangle, const std::vector<int>& absorbed) {
  RegionRecord& block = state.m_regions[rectangle.block];
  block.ReplaceShape(std::move(rectangle.shape));
  // The runs are there, so this only counts the histograms and the area again.
  (void)block.BuildRunsAndHistograms(state.Planes());
  return RemoveRegions(state, absorbed, rectangle.block);
}

int OutsideMargin(const Resolution& dpi) {
  return std::max(RoundHalfAway(dpi.x * kOutsideSquareInches * dpi.y), kLeastOutsideMargin);
}

}  // namespace

ZoningStatus AbsorbIntoTextRectangles(ZoningState& state) {
  const int margin = OutsideMargin(state.m_resolution);
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    if (!IsCandidate(state.m_regions[i])) continue;
    std::optional<TextRectangle> rectangle = MakeRectangle(state, i, margin);
    if (!rectangle) continue;
    const std::optional<std::vector<int>> absorbed = FindAbsorbed(state, *rectangle);
    if (absorbed) i = TakeRectangle(state, std::move(*rectangle), *absorbed);
  }
  return ZS_OK;
}

}  // namespace vesparol::zoning
