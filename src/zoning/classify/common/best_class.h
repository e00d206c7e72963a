// The first choice of types: each region takes the class of its best score among those the page
// enables. The stage gives it after the scoring passes, and the background regions again before
// each phase that takes regions over.

#pragma once

#include <span>

#include "zoning/core/state.h"

namespace vesparol::zoning {

// Types every region with its best score among JUNK, TEXT, PHOTO, DRAWING, HANDWRITING and
// BACKGROUND, as far as the state's class flags enable them; the first of equal scores wins.
// Without any of them enabled every region is BACKGROUND.
void AssignBestClasses(ZoningState& state);

// The enabled class of the best score among `candidates`, taken in their order: a later one wins
// only with a strictly higher score. BACKGROUND when none of them is enabled.
RegionClass BestEnabledClass(const ClassScores& scores, RegionClassFlags enabled,
                             std::span<const RegionClass> candidates);

}  // namespace vesparol::zoning
