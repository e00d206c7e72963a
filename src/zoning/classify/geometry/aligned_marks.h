// Small, roughly square marks of text that line up across the text direction: a column of bullets
// beside horizontal text, a row of them beside vertical text, or a few punch holes along the page.
// Each group is scored as a whole, once, and every member gets the same increments.

#pragma once

#include "zoning/core/state.h"

namespace vesparol::zoning {

// The last step of the geometry scoring: finds the groups among all regions and adds their
// increments to the members' scores.
void ScoreAlignedMarks(ZoningState& state);

}  // namespace vesparol::zoning
