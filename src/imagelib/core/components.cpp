// Ink that is only a little apart is joined, so that a component is a word, a picture or a rule
// rather than a letter. Text leaves much paper showing inside its outline; a component that does
// not is marked as something else.

#include "imagelib/core/components.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "imagelib/core/areas.h"
#include "imagelib/core/holes.h"
#include "imagelib/core/ink_map.h"
#include "regiontoolkit/border_bands.h"
#include "regiontoolkit/shape_counts.h"
#include "regiontoolkit/tracing.h"

namespace vesparol::imagelib {
namespace {

// Of the component's pixels.
constexpr double kDenseInkShare = 0.7;
constexpr double kFairlyDenseInkShare = 0.6;

constexpr double kLargeSquareInches = 1.0;
constexpr double kInkSquareInchesPerShare = 10.0;  // Each square inch of ink counts as 0.1 more.
constexpr double kLeastSquareInches = 0.000001;

bool IsTooDenseForText(const ShapeRecord& shape, const VardenmorContext& context) {
  const std::int64_t ink = CountRunShapeForeground(context.m_labelMap, shape.m_runs);
  const double inkShare = Share(ink, shape.m_area);
  const double squareInches = ToSquareInches(shape.m_area, context.m_dpi);
  if (squareInches > kLargeSquareInches) {
    // Sheer amount of ink makes up for some of the density.
    const double bonus = ToSquareInches(ink, context.m_dpi) / kInkSquareInchesPerShare;
    return inkShare >= kFairlyDenseInkShare && bonus + inkShare >= kDenseInkShare;
  }
  // Bold letters are dense too, so the smaller a shape, the nearer to solid it has to be.
  return inkShare >= kDenseInkShare && squareInches >= kLeastSquareInches &&
         1.0 - (1.0 - inkShare) / squareInches >= kDenseInkShare;
}

std::vector<VardenmorComponent> MakeComponents(std::vector<ShapeRecord> shapes,
                                               const VardenmorContext& context) {
  std::vector<VardenmorComponent> components;
  components.reserve(shapes.size());
  for (ShapeRecord& shape : shapes) {
    VardenmorComponent& component = components.emplace_back(ComponentFromShape(std::move(shape)));
    component.m_nonText = IsTooDenseForText(component, context);
  }
  return components;
}

// The pieces that this appends are not opened in their turn.
void OpenNonTextComponents(VardenmorContext& context) {
  const int count = static_cast<int>(context.m_components.size());
  for (int i = 0; i < count; ++i) {
    if (context.m_components[i].m_nonText) ExtractHoleContents(context, i);
  }
}

}  // namespace

void JoinInkIntoWords(VardenmorContext& context, LabelMap& ink) {
  SetMargins(context);
  RemoveBorderBands(ink, context.m_dpi);
  CloseShortGaps(ink, context.m_marginX, context.m_marginY);
}

void TakeComponents(VardenmorContext& context, LabelMap& map) {
  std::vector<ShapeRecord> shapes = TakeRegions(map);
  if (shapes.empty()) return;
  RemoveDust(shapes, context.m_dpi);
  context.m_components = MakeComponents(std::move(shapes), context);
  OpenNonTextComponents(context);
}

void ExtractComponents(VardenmorContext& context) {
  BuildLabelMap(context);
  JoinInkIntoWords(context, context.m_workMap);
  TakeComponents(context, context.m_workMap);
}

}  // namespace vesparol::imagelib
