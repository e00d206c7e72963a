// Decides where the sides of the slides go, once the snapper has scored them. A dark picture shows
// no edge against its mount, but the slides in one holder are of one size and lie alike, so a side
// without an edge can be placed from those that have one.

#pragma once

#include <span>

#include "control/refine/slide_frame.h"

namespace vesparol {

// How the slides differ from the configured slots on average, in pixels.
struct AverageFit {
  // By how much the openings fall short of the nominal long and short side.
  int deltaMajor = 0;
  int deltaMinor = 0;
  // How far they lie to the right of and below their slots.
  int shiftX = 0;
  int shiftY = 0;
};

// Sets the mode and the chosen offset of every side. Takes the occupied slots only.
AverageFit ChooseSlotSides(std::span<SlideFrame> slots, int dpi);

}  // namespace vesparol
