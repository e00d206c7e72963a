// Proposes photos where the bed's colour does not tell them: straight edges are sought in the
// likely directions, and any two pairs of them make a rectangle.

#pragma once

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "imagelib/finders/photo/core/skew_estimators.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

struct EdgeSearchResult {
  VardenmorStatus status = VS_OK;
  SkewEstimate skew;           // The direction that most edges share.
  int skewCandidateCount = 1;  // How many directions were worth searching.
};

// Appends the convincing rectangles to m_regions. Both maps hold only foreground and background;
// the directions are taken from the edges that lie on content.
EdgeSearchResult DetectEdgeRectangles(VardenmorContext& context, const LabelMap& content,
                                      const LabelMap& edges);

}  // namespace vesparol::imagelib
