// Before the last pass traces what is left of the label map at pixel scale, the content is
// dilated by a pixel and its short gaps along rows and columns are closed, so that the marks of
// a word or a line of text join into one component.

#pragma once

#include "regiontoolkit/label_map.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

struct ClosedGaps {
  LabelMap preClosing;  // The label map as it was before the closing.
  int rowLength = 0;    // The row gaps closed, in pixels.
};

// Sets the dilation steps and the gap limits of the state, from the label map's own gaps where
// they suggest lengths, and closes the gaps of the label map.
ClosedGaps CloseLabelMapGaps(ZoningState& state);

}  // namespace vesparol::zoning
