// A component that is too sparse to be a picture need not be text. It may be one dash of a rule, a
// drawing, or a frame that was traced with all the text inside it.

#include "imagelib/legacy/structure/component_structure.h"

#include "imagelib/core/areas.h"
#include "imagelib/core/holes.h"
#include "imagelib/legacy/structure/profile_periodicity.h"
#include "imagelib/legacy/structure/stroke_groups.h"

namespace vesparol::imagelib {
namespace {

constexpr double kFrameMinSquareInches = 2.0;

bool MayBeFrame(const VardenmorComponent& component, int dpi) {
  return !component.m_nonText && component.m_structure == Structure::kUnlikeText &&
         component.m_area >= AreaInPixels(kFrameMinSquareInches, dpi);
}

}  // namespace

VardenmorStatus AnalyseComponentStructure(VardenmorContext& context) {
  if (MergeStrokeGroups(context) == VS_FAILED) return VS_FAILED;

  for (int i = 0; i < std::ssize(context.m_components); ++i) {
    if (!context.m_components[i].m_nonText) MeasureProfilePeriodicity(context, i);
  }
  for (int i = 0; i < std::ssize(context.m_components); ++i) {
    if (MayBeFrame(context.m_components[i], context.m_dpi)) ExtractHoleContents(context, i);
  }
  return VS_OK;
}

}  // namespace vesparol::imagelib
