/*
 * Derives a record's box from its outline, then border flags and fill ratio from that box, so
 * ComputeBounds must come first.
 */
#include "zoning/blobs/contour_record.h"

#include <algorithm>

#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {

void ContourRecord::ComputeBounds() {
  // An empty outline keeps the previous box.
  if (!m_outline.empty()) m_box = PointListBounds(m_outline);
}

void ContourRecord::SetBorderFlags(Size map) {
  m_borderTouch = {m_box.x0 == 0, m_box.x1 == map.width, m_box.y0 == 0, m_box.y1 == map.height};
  m_borderCount = static_cast<int>(std::ranges::count(m_borderTouch, true));
}

void ContourRecord::ComputeFillRatio(int rowCount) {
  // Unqualified, the name would find this member function instead.
  m_fillRatio = ::vesparol::ComputeFillRatio(m_outline, m_box, rowCount);
}

}  // namespace vesparol::zoning
