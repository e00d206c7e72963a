// A candidate is the more believable the more of its outline runs along real edges.

#pragma once

#include <optional>
#include <span>

#include "imagelib/core/records.h"
#include "imagelib/core/status.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Of the ends of the shape's row and column runs, the share with an edge at most a pixel away along
// the run. Ends on the image's border do not count. Nothing when the outline spans no column.
std::optional<double> MeasureEdgeSupport(const ShapeRecord& shape, const LabelMap& edges);

// Multiplies each confidence by a factor that rises steeply with that share.
VardenmorStatus WeighByEdgeSupport(std::span<VardenmorRegion> regions, const LabelMap& edges);

}  // namespace vesparol::imagelib
