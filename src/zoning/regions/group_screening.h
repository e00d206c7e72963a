// Which axes each text blob may group along, settled from its own bands before any seed is taken.

#pragma once

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"
#include "zoning/regions/group_axis.h"
#include "zoning/regions/group_growth.h"

namespace vesparol::zoning {

// Writes work.allowed of blob j for both axes, and clears f.m_inGrouping of a rule or of a blob
// that may group along neither axis.
void ScreenBlob(const BlobRecord& blob, BlobGroupFeatures& f, const GroupScale& scale,
                GroupingWork& work, int j);

}  // namespace vesparol::zoning
