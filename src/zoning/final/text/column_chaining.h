// The third search for a text region's group: the sibling text blocks stacked with it in one
// column, across its lines.

#pragma once

#include <cstdint>
#include <vector>

#include "regiontoolkit/skew_frame.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The bounds of region outlines in the skew frame of a seed, kept from one seed to the next: the
// seeds of a page mostly share one skew, so each outline is bounded once for it rather than once
// for each seed. Regions appended to the list since are bounded when first asked for, so they
// stay right while the regions bounded keep their places and their outlines: Forget them after
// any other change to the list.
class ColumnBounds {
 public:
  const FrameBounds& Of(const ZoningState& state, double skew, int region);
  void Forget();

 private:
  std::uint64_t m_skewBits = 0;
  SkewFrame m_frame{0};
  std::vector<FrameBounds> m_bounds;
  std::vector<char> m_known;  // For each region, whether m_bounds holds its bounds.
};

// Whether sibling blocks were chained to the seed; they join the group marks, one for each region
// of the list.
bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group,
                     ColumnBounds& bounds);
// The same, bounding every outline afresh.
bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group);

}  // namespace vesparol::zoning
