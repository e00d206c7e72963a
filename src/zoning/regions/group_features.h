// The features by which text blobs are grouped into zones. Each blob that may be text is cut out
// of the image as an ink crop (its pixels that differ in gray level from the area it lies on are
// ink), projected along its skew onto rows and columns, and described by the bands of ink those
// profiles show: text lines across the blob, characters and words along it.
//
// Small photo blobs take part too when one of their profiles shows a single band, since a line of
// bold print can pass for a picture. Blobs whose ink is too sparse, and solid bars (rules), stay
// out.

#pragma once

#include "zoning/core/state.h"
#include "zoning/regions/blob_group_features.h"

namespace vesparol::zoning {

// One entry for each blob of the list. Blobs that were not measured keep the defaults.
BlobFeatureList MeasureBlobGroupFeatures(const ZoningState& state);

}  // namespace vesparol::zoning
