// A box's rows, both ends included, share a point with the rows of every box it overlaps, so the
// rows' index finds all of them and a few more, which the boxes themselves then turn away. The
// index files an entry's lower and higher end alike, and so finds even a box given upside down.

#include "zoning/core/region_box_index.h"

#include <iterator>
#include <utility>

namespace vesparol::zoning {
namespace {

SpanIndex IndexRows(const std::vector<Box>& boxes) {
  std::vector<double> tops;
  std::vector<double> bottoms;
  tops.reserve(boxes.size());
  bottoms.reserve(boxes.size());
  for (const Box& box : boxes) {
    tops.push_back(box.y0);
    bottoms.push_back(box.y1);
  }
  return SpanIndex(tops, bottoms);
}

}  // namespace

std::vector<int> RegionBoxIndex::Overlapping(std::span<const RegionRecord> regions,
                                             const Box& box) {
  if (!m_filed || m_filed->boxes.size() > regions.size()) {
    std::vector<Box> boxes;
    boxes.reserve(regions.size());
    for (const RegionRecord& region : regions) boxes.push_back(region.m_box);
    SpanIndex rows = IndexRows(boxes);
    m_filed.emplace(Filed{std::move(boxes), std::move(rows)});
  }
  std::vector<int> overlapping = m_filed->rows.NearWhere(
      box.y0, box.y1, [&](int i) { return BoxesOverlap(m_filed->boxes[i], box); });
  for (int i = static_cast<int>(m_filed->boxes.size()); i < std::ssize(regions); ++i) {
    if (BoxesOverlap(regions[i].m_box, box)) overlapping.push_back(i);
  }
  return overlapping;
}

void RegionBoxIndex::Forget() { m_filed.reset(); }

}  // namespace vesparol::zoning
