// Three ways to find the edge of an item in the profiles of a rectangle around it. Each walks
// inwards from the profiles' start and looks for a rise; for the far side, reverse the profiles.
//
// An edge is given as its inset: the number of lines to cut off, or 0 when there is no edge.

#pragma once

#include <span>

#include "control/refine/line_profiles.h"

namespace vesparol {

// All three are equally long.
struct EdgeProfiles {
  LineProfile mean;         // The mean gray.
  LineProfile laplace;      // The mean of the Laplace map.
  LineProfile strongEdges;  // The number of pixels that stand out very sharply.

  int Length() const { return static_cast<int>(mean.size()); }
  void Reverse();
};

// The first sharp rise within the outer quarter.
int FindRectEdge(const EdgeProfiles& profiles);

// The end of the first rise within the outer quarter that is steep for an item of this contrast.
// In `mean` the background must be near 0.
int FindPhotoEdge(std::span<const int> mean);

struct SlotEdge {
  int inset = 0;
  int score = 0;  // Its Laplace mean, reduced when it lies further in than expected.
};

// The sharpest rise within the outer half, with a preference for those further out.
SlotEdge FindSlotEdge(const EdgeProfiles& profiles, int expectedInset);

}  // namespace vesparol
