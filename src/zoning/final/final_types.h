// The fourth stage: every region takes its best enabled class, the layout passes group, merge,
// split, reshape and absorb regions by type, and the hierarchy is settled.

#pragma once

#include <span>

#include "zoning/core/state.h"
#include "zoning/core/status.h"

namespace vesparol::zoning {

// Types the regions, runs the layout passes unless the state re-zones a crop, and finalises the
// hierarchy. Only a failed pass stops it; what the passes before it did stays.
[[nodiscard]] ZoningStatus FinalizeRegionTypes(ZoningState& state);

// Every region takes the enabled class of its best score, the lower code winning a tie; with no
// class enabled every region is BACKGROUND.
void AssignFinalTypes(ZoningState& state);

// Excludes every JUNK region, and removes those whose parent is a real region other than a
// background root.
[[nodiscard]] ZoningStatus DropJunkRegions(ZoningState& state);

// Passes that join regions with each other have nothing to do with a single region. The passes
// behind one gate run together or not at all: the gate counts the regions once, as the first of
// them comes up, after the removals of the passes before it.
enum class PassGate {
  kAlways,
  kTextGroups,     // The grouping and merging of text.
  kAlignedGroups,  // The grouping of aligned regions, and the passes on rectangles after it.
};

struct LayoutPass {
  ZoningStatus (*run)(ZoningState& state);
  PassGate gate;
};

// Runs the passes in order, each behind its gate, storing every status; only a failure stops
// them.
[[nodiscard]] ZoningStatus RunLayoutPasses(ZoningState& state, std::span<const LayoutPass> passes);

}  // namespace vesparol::zoning
