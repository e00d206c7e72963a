// The steps by which the film finders weed a list of candidate frames. All keep its order.

#pragma once

#include <cstdint>
#include <vector>

#include "imagelib/core/context.h"
#include "imagelib/core/status.h"
#include "imagelib/finders/film/core/frame_format.h"
#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"

namespace vesparol::imagelib {

using Frames = std::vector<VardenmorComponent>;

// One for each region of the map.
Frames TraceFrames(LabelMap map);

// Gives the frame that box, and the box's outline, runs and area.
VardenmorStatus SetFrameBox(VardenmorComponent& frame, const Box& box, Size image);

// Each becomes the rectangle around it that follows the skew.
VardenmorStatus SquareFrames(Frames& frames, double skewRadians, Size image);

// Each in turn takes in those whose boxes overlap its own growing box, and becomes that box.
VardenmorStatus MergeOverlappingFrames(Frames& frames, Size image);

void RemoveSmallFrames(Frames& frames, std::int64_t leastArea);

// 0 for the nominal area, and 1 less for each tenth that the frame is off it.
int AreaPenalty(const ShapeRecord& frame, const FrameFormat& format);

// Both judge a frame by its AreaPenalty, less 1 for each side on the image's border.
void ResolveFrameOverlaps(Frames& frames, const FrameFormat& format, Size image);
void RemoveMisfits(Frames& frames, const FrameFormat& format, Size image);

// Drops the windows that show only the lamp.
void RemoveBlankFrames(Frames& frames, const ByteMap& gray);

// Makes the frames the context's regions, and leaves it without components.
VardenmorStatus ReportFrames(VardenmorContext& context, Frames frames);

}  // namespace vesparol::imagelib
