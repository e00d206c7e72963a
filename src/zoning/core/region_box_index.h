// The boxes of the region list filed by their rows, so that a search for the regions whose boxes
// overlap a box looks at those near its rows rather than at every region of a busy page.

#pragma once

#include <optional>
#include <span>
#include <vector>

#include "regiontoolkit/geometry.h"
#include "zoning/core/records.h"
#include "zoning/core/span_index.h"

namespace vesparol::zoning {

// Filed when first asked and kept from one search to the next. Regions appended to the list
// since are compared one by one, so it stays right while the filed regions keep their places
// and their boxes: Forget it after any other change to the list.
class RegionBoxIndex {
 public:
  // Every region whose box overlaps the box, in list order.
  std::vector<int> Overlapping(std::span<const RegionRecord> regions, const Box& box);
  void Forget();

 private:
  struct Filed {
    std::vector<Box> boxes;
    SpanIndex rows;
  };
  std::optional<Filed> m_filed;
};

}  // namespace vesparol::zoning
