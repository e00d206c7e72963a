// Dilation and erosion by one pixel. Shrinking and then growing equally often removes thin lines
// and specks, and gives solid shapes their size back.

#pragma once

#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

// Every run of `value` gains a pixel at both ends, whatever was there: columns first, then rows.
void GrowRuns(LabelMap& map, Label value = kLabelForeground);

// Both ends of every run of `value` become background, even at the map's border: rows first, then
// columns.
void ShrinkRuns(LabelMap& map, Label value = kLabelForeground);

// What shrinking the foreground `depth` times and then growing it `depth` times gives.
void OpenRuns(LabelMap& map, int depth);

}  // namespace vesparol::imagelib
