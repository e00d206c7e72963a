// What makes a blob's skew estimate count: the support that an estimate of a crop must reach, and
// the lead by which one direction of text must beat the other.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "zoning/core/edge_skew.h"
#include "zoning/core/records.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

struct SkewUnits {
  int unit = 0;     // One inch in pixels.
  int support = 0;  // The least support that counts at all.
};

SkewUnits SkewUnitsOf(const ZoningState& state);

// The support that edges spanning `span` pixels of sides must reach: most of them, less for large
// shapes.
int AcceptanceLimitForSpan(int span, const SkewUnits& units);

// The same for the sides of the crop that `edges` names.
int AcceptanceLimit(Size crop, int edges, const SkewUnits& units);

// The sides of the box that lie on the image border, as edge bits.
int BorderEdges(const Box& box, Size image);

// Both the least support and the limit are reached.
bool IsAccepted(int value, int limit, const SkewUnits& units);

struct DirectionEvidence {
  int horizontal = 0;
  int vertical = 0;
};

// The weights of the measured top and bottom edges speak for horizontal text, of the left and
// right edges for vertical.
DirectionEvidence EdgeEvidence(const WeightedEdgeSkew& edges);

// The stronger direction wins when it leads by at least `margin`; returns whether it did.
bool DecideDirection(BlobRecord& blob, DirectionEvidence evidence, int margin);

// Both the least support and the limit.
int StandardMargin(int limit, const SkewUnits& units);

// The blob's box with its runs painted as foreground.
Window CropOf(const ZoningState& state, const BlobRecord& blob);

}  // namespace vesparol::zoning
