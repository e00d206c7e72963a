/*
 * Samples a component's ink twice through one window, along lines laid over its box and outline,
 * to give a row and a column profile.
 */
#include "imagelib/legacy/profiles/projection.h"

#include "regiontoolkit/assembly.h"
#include "regiontoolkit/skew_frame.h"
#include "regiontoolkit/slanted_lines.h"

namespace vesparol::imagelib {

ComponentProfiles ProjectComponent(const ShapeRecord& component, const VardenmorContext& context) {
  const Box& box = component.m_box;
  if (component.m_outline.empty() || box.IsEmpty()) return {};

  const Window window = InkWindow(box, component.m_runs, context.m_labelMap);
  // Read at the time of the call, so profiles taken before `m_Skew` is set keep the earlier slope.
  const double slope = SkewFrame(context.m_Skew).Slope();
  const OutlinePolygon& outline = component.m_outline;
  return {.rows = SampleProfile(window, SlantedLinesOver(Axis::kRows, box, outline, slope)),
          .columns = SampleProfile(window, SlantedLinesOver(Axis::kColumns, box, outline, slope))};
}

}  // namespace vesparol::imagelib
