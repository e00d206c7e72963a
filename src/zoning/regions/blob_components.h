// Whether the ink of a blob is too sparse to be text. Text is dense where its letters are: a blob
// with little ink overall can still be text when its ink keeps to a small part of it, or when
// its letters are large and their strokes thin. So the density is judged against the box of the
// largest ink component and against the size of that component.

#pragma once

#include "regiontoolkit/label_map.h"

namespace vesparol::zoning {

// True when the blob's ink is too sparse to be text. `crop` is the blob's ink crop: background
// outside the blob, foreground on its ink and the current label on its other pixels. The
// component's height is read for horizontal text, its width for vertical text; `unit` is one inch
// in pixels. Never rejects for a unit below 1.
bool MeasureBlobComponents(const LabelMap& crop, bool horizontalText, int unit);

}  // namespace vesparol::zoning
