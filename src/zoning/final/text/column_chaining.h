// The third search for a text region's group: the sibling text blocks stacked with it in one
// column, across its lines.

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/skew_frame.h"
#include "zoning/core/span_index.h"
#include "zoning/core/state.h"

namespace vesparol::zoning {

// The bounds of region outlines in the skew frame of a seed, kept from one seed to the next: the
// seeds of a page mostly share one skew, so each outline is bounded once for it rather than once
// for each seed. Regions appended to the list since are bounded when first asked for, so they
// stay right while the regions bounded keep their places and their outlines: after any other
// change to the list, start from new bounds.
class ColumnBounds {
 public:
  const FrameBounds& Of(const ZoningState& state, double skew, int region);
  // Every region whose outline's extent along u, or along v, shares a point with the stretch from
  // low to high in the frame of the skew, and perhaps some more, in list order.
  std::vector<int> Meeting(const ZoningState& state, double skew, bool alongV, double low,
                           double high);

 private:
  // The regions filed by their extents along one axis; those appended since are not filed.
  struct Filed {
    int count = 0;
    SpanIndex extents;
  };

  void TakeSkew(const ZoningState& state, double skew);
  // Of the skew taken last.
  const FrameBounds& Bounded(const ZoningState& state, int region);
  Filed FileExtents(const ZoningState& state, bool alongV);

  std::uint64_t m_skewBits = 0;
  SkewFrame m_frame{0};
  std::vector<FrameBounds> m_bounds;
  std::vector<char> m_known;        // For each region, whether m_bounds holds its bounds.
  std::optional<Filed> m_filed[2];  // Along u and along v.
};

// Whether sibling blocks were chained to the seed; they join the group marks, one for each region
// of the list.
bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group,
                     ColumnBounds& bounds);
// The same, bounding every outline afresh.
bool ChainTextColumn(const ZoningState& state, int seed, std::vector<bool>& group);

}  // namespace vesparol::zoning
