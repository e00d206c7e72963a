#include "regiontoolkit/scan_conversion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;

const OutlinePolygon kEll{{3, 2}, {4, 2}, {4, 3}, {5, 3}, {5, 4}, {3, 4}, {3, 2}};

std::vector<Range> AllRuns(const RunShape& shape) {
  std::vector<Range> runs;
  for (int y = shape.Rows().start; y < shape.Rows().end; ++y) {
    runs.insert(runs.end(), shape.Row(y).begin(), shape.Row(y).end());
  }
  return runs;
}

// Level and upright edges that may cross each other and leave a map of 12 x 12 on every side.
OutlinePolygon RandomRectilinearOutline(Noise& noise) {
  OutlinePolygon outline{{noise.Between(-4, 16), noise.Between(-4, 16)}};
  for (int turns = noise.Between(1, 8); turns > 0; --turns) {
    outline.push_back({noise.Between(-4, 16), outline.back().y});
    outline.push_back({outline.back().x, noise.Between(-4, 16)});
  }
  outline.push_back({outline.front().x, outline.back().y});
  outline.push_back(outline.front());
  return outline;
}

// An odd number of upright edges lies to the left of the pixel's centre.
bool Encloses(const OutlinePolygon& outline, int x, int y) {
  bool inside = false;
  for (std::size_t i = 1; i < outline.size(); ++i) {
    if (outline[i].x <= x && (outline[i].y <= y) != (outline[i - 1].y <= y)) inside = !inside;
  }
  return inside;
}

TEST(ScanConversion, AgreesWithTestingEveryPixel) {
  Noise noise(2);
  for (int trial = 0; trial < 500; ++trial) {
    const OutlinePolygon outline = RandomRectilinearOutline(noise);
    LabelMap expected({12, 12});
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) expected.At(x, y) = Encloses(outline, x, y);
    }
    LabelMap painted({12, 12});
    const bool crossesARow = RasterizePolygon(painted, outline);
    ASSERT_EQ(Rows(painted), Rows(expected)) << ::testing::PrintToString(outline);
    ASSERT_TRUE(crossesARow || painted == LabelMap({12, 12}));
  }
}

// The plain way: on each row, every edge whose ends lie on either side of the row's centre line
// gives the column where it crosses, and the sorted columns pair up into runs.
RunShape ScanConvertRowByRow(const OutlinePolygon& outline, int rowCount) {
  RunShape shape;
  for (int y = 0; y < rowCount; ++y) {
    std::vector<int> columns;
    for (std::size_t i = 1; i < outline.size(); ++i) {
      const Point from = outline[i - 1];
      const Point to = outline[i];
      if (std::min(from.y, to.y) > y || std::max(from.y, to.y) <= y) continue;
      if (from.x == to.x) {
        columns.push_back(from.x);
        continue;
      }
      const double offset = (y + 0.5 - from.y) / (static_cast<double>(to.y) - from.y) *
                            (static_cast<double>(to.x) - from.x);
      columns.push_back(
          static_cast<int>(from.x + static_cast<std::int64_t>(y == 0 ? offset + 0.5 : offset)));
    }
    std::ranges::sort(columns);
    for (std::size_t i = 1; i < columns.size(); i += 2)
      shape.AppendRun(y, {columns[i - 1], columns[i]});
  }
  return shape;
}

// Sloped edges in any direction, crossing each other, reaching above, below and beside the map;
// some outlines are left open.
OutlinePolygon RandomOutline(Noise& noise, int rowCount, int maxVertices) {
  OutlinePolygon outline;
  for (int vertices = noise.Between(0, maxVertices); vertices > 0; --vertices) {
    outline.push_back({noise.Between(-30, 70), noise.Between(-10, rowCount + 10)});
  }
  if (!outline.empty() && noise.Chance(90)) outline.push_back(outline.front());
  return outline;
}

// Specks of a few rows and outlines with hundreds of crossings are kept in different storage.
TEST(ScanConversion, AgreesWithConvertingRowByRow) {
  struct Sizes {
    int maxRows;
    int maxVertices;
    int trials;
  };
  for (const Sizes sizes : {Sizes{40, 12, 2000}, Sizes{300, 60, 200}}) {
    Noise noise(5);
    for (int trial = 0; trial < sizes.trials; ++trial) {
      const int rowCount = noise.Between(1, sizes.maxRows);
      const OutlinePolygon outline = RandomOutline(noise, rowCount, sizes.maxVertices);
      ASSERT_EQ(ScanConvertPolygon(outline, rowCount), ScanConvertRowByRow(outline, rowCount))
          << ::testing::PrintToString(outline) << " over " << rowCount << " rows";
    }
  }
}

// A block 30 wide and `height` rows tall with a notch from x = 10 to 20 down to `notch`: each row
// is crossed two or four times, so the crossing table runs through every size from 505 to 523,
// across the point where it leaves the stack. From 511 rows on the rows' counts alone fill the
// stack, and from 512 on they leave it too.
TEST(ScanConversion, FillsEveryRowWhateverTheSizeOfItsCrossingTable) {
  for (const int height : {168, 169, 170, 171, 172, 510, 511, 512}) {
    for (int notch = 0; notch <= 3; ++notch) {
      const OutlinePolygon outline{{0, 0},  {10, 0},      {10, notch}, {20, notch}, {20, 0},
                                   {30, 0}, {30, height}, {0, height}, {0, 0}};
      RunShape expected;
      for (int y = 0; y < height; ++y) {
        if (y < notch) {
          expected.AppendRun(y, {0, 10});
          expected.AppendRun(y, {20, 30});
        } else {
          expected.AppendRun(y, {0, 30});
        }
      }
      EXPECT_EQ(ScanConvertPolygon(outline, height + 5), expected) << height << " " << notch;
    }
  }
}

TEST(ScanConversion, DropsRowsOutsideTheMapButKeepsNegativeColumns) {
  constexpr int kHuge = std::numeric_limits<int>::max();
  EXPECT_EQ(ScanConvertPolygon(BoxOutline({-3, 2, -kHuge, kHuge}), 2),
            DrawRuns({"#####", "#####"}, {-3, 0}));
}

// The sides lie 0.75, 2.25, 3.75 and 5.25 columns from the apex on the four rows. The right edge
// is measured from the apex, the left one from the base.
TEST(ScanConversion, TruncatesASlopedEdgesOffsetAndRoundsItOnlyOnRowZero) {
  const OutlinePolygon triangle{{10, 0}, {16, 4}, {4, 4}, {10, 0}};
  EXPECT_THAT(AllRuns(ScanConvertPolygon(Translated(triangle, {0, 1}), 9)),
              ElementsAre(Range{9, 10}, Range{7, 12}, Range{6, 13}, Range{4, 15}));
  EXPECT_THAT(AllRuns(ScanConvertPolygon(triangle, 9)),
              ElementsAre(Range{9, 11}, Range{7, 12}, Range{6, 13}, Range{4, 15}));

  // Offsets of -0.75 and -2.25 go toward zero, which is to the right.
  const OutlinePolygon wedge{{10, 1}, {7, 3}, {10, 3}, {10, 1}};
  EXPECT_THAT(AllRuns(ScanConvertPolygon(wedge, 9)), ElementsAre(Range{10, 10}, Range{8, 10}));
}

TEST(ScanConversion, ColumnsGiveVerticalRuns) {
  EXPECT_EQ(ScanConvertColumns(kEll, 9), DrawRuns({"##", ".#"}, {2, 3}));
}

TEST(ScanConversion, AnOutlineThatCrossesNoRowIsNoShape) {
  for (const OutlinePolygon& outline :
       {OutlinePolygon{}, BoxOutline({1, 5, 3, 3}), BoxOutline({1, 5, 9, 12})}) {
    LabelMap map({9, 9});
    EXPECT_FALSE(RasterizePolygon(map, outline));
    EXPECT_FALSE(ShapeFromOutline(outline, map.Extent()));
  }
}

TEST(ScanConversion, FillRatioTakesWholeRunsOnTheRowsOfTheBox) {
  EXPECT_EQ(ComputeFillRatio(kEll, {3, 5, 2, 4}, 9), 0.75);
  EXPECT_EQ(ComputeFillRatio(kEll, {3, 4, 3, 4}, 9), 2.0);
  EXPECT_EQ(ComputeFillRatio(kEll, {3, 3, 2, 4}, 9), 0.0);
}

TEST(ScanConversion, AnOutlineClampedToTheImageGetsItsNewBox) {
  ShapeRecord shape;
  shape.m_box = {1, 2, 3, 4};
  shape.ComputeBounds();
  EXPECT_EQ(shape.m_box, (Box{1, 2, 3, 4})) << "there is no outline yet";

  shape.m_outline = ClampToCorners(Quadrilateral({4, -2}, {12, 3}, {5, 7}, {1, 4}), {9, 8});
  shape.ComputeBounds();
  EXPECT_EQ(shape.m_box, (Box{1, 9, 0, 7}));
}

}  // namespace
}  // namespace vesparol::test
