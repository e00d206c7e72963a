// A ruled table for the table tests: 4 x 4 cells of 40 x 20 pixels between one-pixel rules, a solid
// bar of 20 x 8 in the middle of each cell: five rules each way, four text rows and four text
// columns.

#pragma once

#include "regiontoolkit/geometry.h"
#include "zoning/classify/common/geometry_page.h"

namespace vesparol::zoning::test {

inline constexpr int kGridCells = 4;
inline constexpr int kGridCellWidth = 40;
inline constexpr int kGridCellHeight = 20;
inline constexpr int kGridBarWidth = 20;
inline constexpr int kGridBarHeight = 8;
inline constexpr Box kGrid{40, 40 + kGridCells*(kGridCellWidth + 1) + 1, 40,
                           40 + kGridCells*(kGridCellHeight + 1) + 1};
// The grid with two pixels of paper around it.
inline constexpr Box kGridRegion{38, kGrid.x1 + 2, 38, kGrid.y1 + 2};
inline constexpr Size kGridPage{260, 180};

inline void DrawGrid(GeometryPage& page) {
  for (int k = 0; k <= kGridCells; ++k) {
    const int x = kGrid.x0 + k * (kGridCellWidth + 1);
    const int y = kGrid.y0 + k * (kGridCellHeight + 1);
    page.Paint({x, x + 1, kGrid.y0, kGrid.y1});
    page.Paint({kGrid.x0, kGrid.x1, y, y + 1});
  }
  for (int row = 0; row < kGridCells; ++row) {
    for (int column = 0; column < kGridCells; ++column) {
      const int x =
          kGrid.x0 + 1 + column * (kGridCellWidth + 1) + (kGridCellWidth - kGridBarWidth) / 2;
      const int y =
          kGrid.y0 + 1 + row * (kGridCellHeight + 1) + (kGridCellHeight - kGridBarHeight) / 2;
      page.Paint({x, x + kGridBarWidth, y, y + kGridBarHeight});
    }
  }
}

}  // namespace vesparol::zoning::test
