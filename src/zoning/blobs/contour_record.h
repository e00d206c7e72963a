// The outline of one cell region, traced from the cell map of blob extraction, with the box and
// border facts that the cell passes look at. One record is reused for every seed.

#pragma once

#include <array>
#include <cstdint>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/outline.h"

namespace vesparol::zoning {

struct ContourRecord {
  bool m_traced = false;    // The last trace found a region.
  std::int64_t m_area = 0;  // Foreground of the traced map inside the box.
  OutlinePolygon m_outline;
  Box m_box;
  // The box reaches the left, right, top and bottom side of the traced map.
  std::array<bool, 4> m_borderTouch{};
  int m_borderCount = 0;
  double m_fillRatio = 0;  // The share of the box inside the outline; 0 for an empty box.

  void Reset() { *this = {}; }
  void ComputeBounds();
  void SetBorderFlags(Size map);
  void ComputeFillRatio(int rowCount);
};

}  // namespace vesparol::zoning
