// Clearing, replacing, counting and copying over whole maps and their rectangles. Rectangles are
// clipped to the map unless a comment says otherwise.

#pragma once

#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol {

void ClearMap(LabelMap& map);
void ClearRect(LabelMap& map, const Box& rect);

// Wherever `leader` holds foreground, both maps become background.
void ClearRectInTwoMaps(LabelMap& leader, LabelMap& follower, const Box& rect);

void ReplaceValue(LabelMap& map, Label from, Label to);
void ReplaceValueInRect(LabelMap& map, const Box& rect, Label from, Label to);

std::int64_t CountForeground(const LabelMap& map);
std::int64_t CountForegroundInRect(const LabelMap& map, const Box& rect);
std::int64_t CountCommonForeground(const LabelMap& a, const LabelMap& b, const Box& rect);

// Each foreground cell paints its block of pixels foreground.
void ExpandCellMap(LabelMap& pixels, const LabelMap& cells, Size cellSize);

// A window of the size of `rect`. If that leaves the map, the part inside lands at the window's
// top-left corner and the rest is background.
Window CropMap(const ByteMap& map, const Box& rect);

// The map becomes background where the window holds the value. Does nothing unless the window
// lies wholly inside the map.
void PasteWindowAsBackground(LabelMap& map, const Window& window, Label value);

// Window pixels other than background become `value` where the map does not hold `reference`.
// Makes the window check.
void MaskWindowByMap(Window& window, const LabelMap& map, Label reference, Label value);

}  // namespace vesparol
