// The clean-up filters that run along the rows and columns of a label map. A filter that does both
// does the rows first, and the columns see the result. Rectangles are clipped to the map, and a run
// or gap is measured only inside the rectangle. Mind which limits include equality.

#pragma once

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol {

// ---- Gaps between two foreground pixels become foreground when at most `limit` long.

void CloseRowGaps(LabelMap& map, int limit);
void CloseColumnGaps(LabelMap& map, int limit);
void CloseRowGapsInRect(LabelMap& map, const Box& rect, int limit);
void CloseColumnGapsInRect(LabelMap& map, const Box& rect, int limit);

// In rows and then columns, a gap after a foreground run becomes `fill` when it is at most its
// limit long. With kClose, a gap that runs on to the end of the line does as well.
enum class GapAtLineEnd { kLeave, kClose };
void CloseGapsAfterRuns(LabelMap& map, int rowLimit, int columnLimit, Label fill,
                        GapAtLineEnd atLineEnd);

// In rows and columns, gaps in `value` shorter than 0.04 inch, or than 1% of the rectangle's mean
// side if that is more.
void CloseRowGapsScaled(LabelMap& map, const Box& rect, Label value, Resolution dpi);

// In rows and columns, the background between the outermost other pixels becomes `value`.
void FillSpansInRect(LabelMap& map, const Box& rect, Label value);

// ---- One pixel of growth either way. The two pixels after one that was set do not spread.

void DilateRows(LabelMap& map);
void DilateColumns(LabelMap& map);

// ---- Short foreground runs.

// Runs shorter than their limit become background. Returns the rectangle clipped to the map.
Box RemoveShortRunsInRect(LabelMap& map, const Box& rect, int rowLimit, int columnLimit);

// Runs shorter than `limit` become `value`.
void ReplaceShortRowRuns(LabelMap& map, Label value, int limit);
void ReplaceShortColumnRuns(LabelMap& map, Label value, int limit);

// In rows and columns, runs of at most `limit` become background.
void DropShortRuns(LabelMap& map, int limit);

// Marks, in a second map of the same size, both ends of each row and column run of `value`, except
// where the run ends only because the map does. The first pixel of a line is never marked along it.
void MarkValueRunEnds(LabelMap& marks, const LabelMap& source, Label value, Label mark);

}  // namespace vesparol
