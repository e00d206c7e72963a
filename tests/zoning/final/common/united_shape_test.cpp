#include "zoning/final/common/united_shape.h"

#include <gtest/gtest.h>

#include <optional>

#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using test::DrawRuns;
using test::Picture;

constexpr Size kImage{6, 5};

Picture PaintedRows(const RunShape& shape) {
  LabelMap map(kImage);
  PaintRunShape(map, shape, kLabelForeground);
  return test::Rows(map);
}

struct UniteCase {
  const char* name;
  Picture first;
  Picture second;
  Picture united;  // The first piece as traced and filled.
  bool whole;
};

// Corners alone would trace apart: the pixel above the contact joins them. Overlapping and
// abutting shapes need nothing, a hole between them is filled, and of shapes apart only the first
// piece in raster order comes back.
TEST(UnitedShape, TracesBothShapesAsOne) {
  const UniteCase cases[] = {
      {"corner",
       {"##....", "##....", "......", "......", "......"},
       {"......", "......", "..##..", "..##..", "......"},
       {"##....", "###...", "..##..", "..##..", "......"},
       true},
      {"corner rising to the right",
       {"......", "......", "##....", "##....", "......"},
       {"..##..", "..##..", "......", "......", "......"},
       {"..##..", ".###..", "##....", "##....", "......"},
       true},
      {"overlap",
       {"####..", "####..", "......", "......", "......"},
       {"......", "..####", "..####", "......", "......"},
       {"####..", "######", "..####", "......", "......"},
       true},
      {"hole between them",
       {"###...", "#.#...", "#.#...", "......", "......"},
       {"......", "......", "......", "###...", "......"},
       {"###...", "###...", "###...", "###...", "......"},
       true},
      {"apart",
       {"......", "......", "......", "##....", "##...."},
       {"....##", "....##", "......", "......", "......"},
       {"....##", "....##", "......", "......", "......"},
       false},
  };
  for (const UniteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<UnitedShape> united =
        TraceUnitedShape(DrawRuns(c.first), DrawRuns(c.second), kImage.Bounds(), kImage);
    ASSERT_TRUE(united.has_value());
    EXPECT_EQ(PaintedRows(united->shape.m_runs), c.united);
    EXPECT_EQ(united->whole, c.whole);
  }
}

// The answer is in image coordinates, whatever the window.
TEST(UnitedShape, ATracedShapeKeepsItsPlaceInTheImage) {
  const Box window{2, 6, 1, 5};
  const std::optional<UnitedShape> united = TraceUnitedShape(
      DrawRuns({"##", "##"}, {2, 1}), DrawRuns({"##", "##"}, {4, 3}), window, kImage);
  ASSERT_TRUE(united.has_value());
  EXPECT_EQ(united->shape.m_box, window);
  EXPECT_EQ(united->shape.m_area, 9);
  EXPECT_EQ(PaintedRows(united->shape.m_runs),
            (Picture{"......", "..##..", "..###.", "....##", "....##"}));
}

TEST(UnitedShape, AWindowWithoutPixelsOrBeyondTheImageGivesNothing) {
  const RunShape inside = DrawRuns({"##"}, {1, 1});
  EXPECT_FALSE(TraceUnitedShape(inside, inside, {3, 6, 3, 5}, kImage).has_value());
  EXPECT_FALSE(TraceUnitedShape(inside, inside, {0, 7, 0, 5}, kImage).has_value());
}

}  // namespace
}  // namespace vesparol::zoning
