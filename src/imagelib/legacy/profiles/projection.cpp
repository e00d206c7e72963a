// The window is sheared, not turned: each of its columns (or rows) is shifted by a whole number of
// pixels. Every pixel thus lies on exactly one line, and one pass in memory order counts them all.

#include "imagelib/legacy/profiles/projection.h"

#include <algorithm>

#include "regiontoolkit/assembly.h"
#include "regiontoolkit/rounding.h"

namespace vesparol::imagelib {
namespace {

std::vector<int> Entries(int count, double first, double step) {
  std::vector<int> entries(count);
  double position = first;
  for (int& entry : entries) {
    entry = Truncate(position);
    position += step;
  }
  return entries;
}

}  // namespace

SamplingLines SkewedLines(Axis axis, const Box& box, const SkewedExtents& extents, double slope) {
  if (axis == Axis::kRows) {
    const double first = (extents.vMin - box.y0) + 0.5 + (box.x0 + 0.5) * slope;
    return {.axis = axis,
            .count = RoundHalfAway(extents.vMax) - RoundHalfAway(extents.vMin),
            .entries = Entries(box.Width(), first, slope)};
  }
  const double first = (extents.uMin - box.x0) + 0.5 - (box.y0 + 0.5) * slope;
  return {.axis = axis,
          .count = RoundHalfAway(extents.uMax) - RoundHalfAway(extents.uMin),
          .entries = Entries(box.Height(), first, -slope)};
}

std::vector<ProfileBin> SampleProfile(const LabelMap& window, const SamplingLines& lines) {
  std::vector<ProfileBin> profile(std::max(lines.count, 0));
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) {
      const Label label = window.At(x, y);
      if (label == kLabelBackground) continue;
      const int line = lines.axis == Axis::kRows ? y - lines.entries[x] : x - lines.entries[y];
      if (line < 0 || line >= lines.count) continue;
      ++profile[line].shapeCount;
      if (label == kLabelForeground) ++profile[line].darkCount;
    }
  }
  for (ProfileBin& bin : profile) bin.darkShare = Share(bin.darkCount, bin.shapeCount);
  return profile;
}

ComponentProfiles ProjectComponent(const ShapeRecord& component, const VardenmorContext& context) {
  const Box& box = component.m_box;
  if (component.m_outline.empty() || box.IsEmpty()) return {};

  const Window window = InkWindow(box, component.m_runs, context.m_labelMap);
  const SkewFrame frame(context.m_Skew);
  const SkewedExtents extents = frame.DeskewedExtents(component.m_outline);
  return {
      .rows = SampleProfile(window, SkewedLines(Axis::kRows, box, extents, frame.Slope())),
      .columns = SampleProfile(window, SkewedLines(Axis::kColumns, box, extents, frame.Slope()))};
}

}  // namespace vesparol::imagelib
