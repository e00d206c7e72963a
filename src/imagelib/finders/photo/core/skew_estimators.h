// The skew of a page from its words, and of an item from its outline.

#pragma once

#include <optional>
#include <span>
#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "imagelib/finders/photo/core/angle_histogram.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

struct SkewEstimate {
  double radians = 0;
  double confidence = 0;  // From 0 to 1.
};

// The winning direction; 0 when it is nearly upright, or tied with a distant one.
SkewEstimate ReadSkew(AngleHistogram votes);

// From the centroids of the components without m_nonText; of very many, only the first.
SkewEstimate EstimateSkewFromCentroidPairs(std::span<const VardenmorComponent> components);

// Hollows the foreground out: what stays is the outermost pixels of each row and, once the rows are
// filled between those, of each column.
void FillRowInteriors(LabelMap& map);

// From a sample of the pixels of such an outline.
SkewEstimate EstimateSkewFromRuns(const LabelMap& outline, Resolution dpi);

// Measures each component's skew from the outermost pixels of its rows and columns, keeps it in
// its m_Skew and squares the component to it. The context's m_Skew becomes that of the last.
VardenmorStatus SquareComponentsToOwnSkew(VardenmorContext& context);

// The turned rectangle whose corners lie on the sides of `box`. Nothing when it covers no row.
std::optional<ShapeRecord> BuildSkewedBoxPolygon(const Box& box, double skewRadians, Size image);

}  // namespace vesparol::imagelib
