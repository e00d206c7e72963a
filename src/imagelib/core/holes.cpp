// A hole is found by tracing the paper inside a component. Like any traced region it includes what
// it surrounds, and that ink is then cut into pieces just as the page was.

#include "imagelib/core/holes.h"

#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/core/containment.h"
#include "imagelib/core/ink_map.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

constexpr double kLargeHoleSquareInches = 1.0;
constexpr double kContentsMinSquareInches = 1.0;
constexpr double kContentsMinShare = 0.1;  // Of the hole.

constexpr LabelChoice kInk{.passed = kLabelForeground, .failed = kLabelBackground};
constexpr LabelChoice kPaper{.passed = kLabelBackground, .failed = kLabelForeground};

// A window over the shape's box, with either the ink or the paper under the shape as foreground.
Window Select(LabelChoice selection, const ShapeRecord& shape, const LabelMap& inkMap) {
  Window window(shape.m_box, inkMap.Extent());
  RenderRunShapeWindowByMap(window, shape.m_runs, inkMap, kLabelForeground, selection);
  return window;
}

bool IsLarge(std::int64_t area, int dpi) {
  return ToSquareInches(area, dpi) > kLargeHoleSquareInches;
}

std::vector<ShapeRecord> FindLargeHoles(const VardenmorContext& context, int index) {
  if (index < 0 || index >= std::ssize(context.m_components)) return {};
  const VardenmorComponent& component = context.m_components[index];
  const Box& box = component.m_box;
  if (box.IsEmpty() || !BoxInsideBox(box, context.m_labelMap.Bounds())) return {};
  if (!IsLarge(box.Area(), context.m_dpi)) return {};

  Window paper = Select(kPaper, component, context.m_labelMap);
  // A thin stroke that runs through a hole does not split it.
  CloseInnerGaps(paper, context.m_marginX, context.m_marginY);
  std::vector<ShapeRecord> holes = TraceWindowRegions(std::move(paper));
  std::erase_if(holes, [&](const ShapeRecord& hole) {
    return !IsLarge(hole.m_area, context.m_dpi) ||
           !PolygonInside(hole.m_outline, component.m_outline);
  });
  return holes;
}

std::vector<ShapeRecord> FindPieces(const ShapeRecord& hole, const VardenmorContext& context) {
  Window ink = Select(kInk, hole, context.m_labelMap);
  CloseShortGaps(ink, context.m_marginX, context.m_marginY);
  std::vector<ShapeRecord> pieces = TraceWindowRegions(std::move(ink));
  RemoveDust(pieces, context.m_dpi);
  return pieces;
}

bool AreWorthSplittingOff(const std::vector<ShapeRecord>& pieces, const ShapeRecord& hole,
                          int dpi) {
  std::int64_t area = 0;
  for (const ShapeRecord& piece : pieces) area += piece.m_area;
  return Share(area, hole.m_area) >= kContentsMinShare &&
         ToSquareInches(area, dpi) >= kContentsMinSquareInches;
}

}  // namespace

int CountLargeHoles(const VardenmorContext& context, int index) {
  return static_cast<int>(FindLargeHoles(context, index).size());
}

void ExtractHoleContents(VardenmorContext& context, int index) {
  for (const ShapeRecord& hole : FindLargeHoles(context, index)) {
    std::vector<ShapeRecord> pieces = FindPieces(hole, context);
    if (!AreWorthSplittingOff(pieces, hole, context.m_dpi)) continue;
    context.m_components[index].m_structure = Structure::kHolesSplitOff;
    for (ShapeRecord& piece : pieces) {
      context.m_components.push_back(ComponentFromShape(std::move(piece)));
    }
  }
}

}  // namespace vesparol::imagelib
