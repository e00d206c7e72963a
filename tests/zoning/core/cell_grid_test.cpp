#include "zoning/core/cell_grid.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::zoning {
namespace {

using test::Draw;
using ::testing::FieldsAre;

constexpr Resolution kDpi75{75, 75};
constexpr Resolution kThreePixelCells{45, 45};  // (45 + 7) / 15 = 3
constexpr std::uint8_t kInk = kLabelForeground;

TEST(CellGrid, IsAFifteenthOfAnInchAndEndsAtTheLastPixel) {
  EXPECT_THAT(GridFor({600, 400}, kDpi75), FieldsAre(5, 5, 120, 80, 4, 4, 9600));
  EXPECT_THAT(GridFor({601, 401}, kDpi75), FieldsAre(5, 5, 121, 81, 0, 0, 9801));
  EXPECT_THAT(GridFor({100, 100}, {300, 30}), FieldsAre(20, 2, 5, 50, 19, 1, 250));
  EXPECT_THAT(GridFor({600, 400}, {29, 75}), FieldsAre(1, 1, 0, 0, 0, 0, 0));
  EXPECT_THAT(GridFor({0, 400}, kDpi75), FieldsAre(5, 5, 0, 0, 0, 0, 0));
}

ZoningState BlackPage(Size size, Resolution dpi) {
  ZoningState state;
  state.m_bitsPerPixel = 8;
  state.m_resolution = dpi;
  state.m_gray = ByteMap(size);
  state.m_levelCount = kLevelCount;
  state.m_levelMap = ByteMap(size, 0xFF);
  return state;
}

// The last node, (79, 119) at (595, 395), reaches x = 599 and y = 399; a gap at (599, 395)
// breaks its right segment, which still touches the plane.
TEST(CellGrid, FlagsEveryLevelOfThePage) {
  ZoningState state = BlackPage({600, 400}, kDpi75);
  state.m_levelMap.At(599, 395) = 0;
  BuildCellGrid(state);
  ASSERT_EQ(state.m_grid.m_cellCount, 9600);
  ASSERT_EQ(state.m_cellPlaneCount, 8);
  ASSERT_EQ(state.m_cellFlags.size(), 8u * 9600);
  const auto node = [&](int plane, int r, int c) {
    return state.m_cellFlags[plane * 9600 + r * 120 + c];
  };
  EXPECT_EQ(node(0, 0, 0), kDownFull | kRightFull | kDownTouched | kRightTouched);
  EXPECT_EQ(node(7, 40, 60), 0xFF);
  EXPECT_EQ(node(7, 79, 118), 0xFF);
  EXPECT_EQ(node(7, 79, 119), 0xFF & ~kRightFull);
}

TEST(CellGrid, IsNotLaidBelowThirtyDpiOrWithoutLevels) {
  ZoningState coarse = BlackPage({600, 400}, {29, 29});
  BuildCellGrid(coarse);
  EXPECT_TRUE(coarse.m_grid.IsEmpty());
  EXPECT_TRUE(coarse.m_cellFlags.empty());

  ZoningState unleveled = BlackPage({600, 400}, kDpi75);
  unleveled.m_levelCount = 0;
  BuildCellGrid(unleveled);
  EXPECT_TRUE(unleveled.m_grid.IsEmpty());
  EXPECT_TRUE(unleveled.m_cellFlags.empty());
}

// Plane k holds the pixels with bit 128 >> k: code 0x3F is in the third plane, not the first.
TEST(CellFlagPlanes, TakeOneBitEach) {
  const ByteMap map({7, 7}, 0x3F);
  const CellGrid grid = GridFor(map.Extent(), kThreePixelCells);
  const std::vector<std::uint8_t> planes = ComputeCellFlagPlanes(map, 3, grid);
  ASSERT_EQ(planes.size(), 27u);
  EXPECT_EQ(planes[4], 0x00);
  EXPECT_EQ(planes[9 + 4], 0x00);
  EXPECT_EQ(planes[18 + 4], 0xFF);
  EXPECT_TRUE(ComputeCellFlagPlanes(map, 9, grid).empty());
  EXPECT_TRUE(ComputeCellFlagPlanes(map, 0, grid).empty());
  EXPECT_TRUE(ComputeCellFlagPlanes(ByteMap({8, 7}, 0x3F), 3, grid).empty());
}

struct FlagCase {
  std::string name;
  test::Picture picture;
  // Nodes (0, 0), (0, 1), (1, 0) and (1, 1): the corners of the first cell.
  std::vector<std::uint8_t> corners;
};

class CellFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(CellFlags, MarkTheSidesOfTheFirstCell) {
  const LabelMap map = Draw(GetParam().picture);
  const CellGrid grid = GridFor(map.Extent(), kThreePixelCells);
  std::vector<std::uint8_t> plane(grid.m_cellCount, kCellFlagPreset);
  ComputeCellFlags(plane, map, kInk, grid);
  EXPECT_EQ(std::vector<std::uint8_t>({plane[0], plane[1], plane[3], plane[4]}),
            GetParam().corners);
}

INSTANTIATE_TEST_SUITE_P(
    Drawn, CellFlags,
    testing::Values(
        // The down segment of (0, 0) is full; (1, 0) has only its own pixel, which touches
        // nothing, and copies the full segment above as its up side.
        FlagCase{"FullAndOwnPixelOnly",
                 {"#......", "#......", "#......", "#......", ".......", ".......", "......."},
                 {kDownFull | kDownTouched, 0x00, kUpFull | kUpTouched, 0x00}},
        // A stroke from the top side to the bottom side between the grid's vertical lines:
        // the left and right sides count as touched too.
        FlagCase{"StrokeDownTheCell",
                 {".#.....", ".#.....", ".#.....", ".#.....", ".......", ".......", "......."},
                 {kRightTouched | kDownTouched, kLeftTouched | kDownTouched,
                  kRightTouched | kUpTouched, kLeftTouched | kUpTouched}},
        FlagCase{"BrokenStrokeDownTheCell",
                 {".#.....", ".#.....", ".......", ".#.....", ".......", ".......", "......."},
                 {kRightTouched, kLeftTouched, kRightTouched, kLeftTouched}},
        FlagCase{"StrokeAcrossTheCell",
                 {".......", "####...", ".......", ".......", ".......", ".......", "......."},
                 {kRightTouched | kDownTouched, kLeftTouched | kDownTouched,
                  kRightTouched | kUpTouched, kLeftTouched | kUpTouched}},
        // Neighbouring columns meet only at corners, so the plane does not run across.
        FlagCase{"StairsAcrossTheCell",
                 {".......", "#.#....", ".#.#...", ".......", ".......", ".......", "......."},
                 {kDownTouched, kDownTouched, kUpTouched, kUpTouched}}),
    [](const testing::TestParamInfo<FlagCase>& tested) { return tested.param.name; });

// With cells of one pixel a segment is the node and the next one, so a full segment also touches
// the plane; in the last row and column, where a segment is the node alone, only that rule
// marks it touched.
TEST(CellFlags, FullSegmentsOfSinglePixelCellsAreTouched) {
  const LabelMap map = Draw({"###", "#.."});
  const CellGrid singlePixelCells{.m_cellWidth = 1,
                                  .m_cellHeight = 1,
                                  .m_gridWidth = 3,
                                  .m_gridHeight = 2,
                                  .m_lastCellWidth = 0,
                                  .m_lastCellHeight = 0,
                                  .m_cellCount = 6};
  std::vector<std::uint8_t> plane(6, kCellFlagPreset);
  ComputeCellFlags(plane, map, kInk, singlePixelCells);
  constexpr std::uint8_t kRightAndLeft = kRightFull | kRightTouched | kLeftFull | kLeftTouched;
  EXPECT_EQ(plane,
            (std::vector<std::uint8_t>{
                kDownFull | kDownTouched | kRightFull | kRightTouched, kRightAndLeft, kRightAndLeft,
                kDownFull | kDownTouched | kUpFull | kUpTouched, 0x00, 0x00}));
}

// The plain form of one plane's flags: each segment read from its definition, the left and up
// bits taken from the neighbours, then each cell that a stroke may cross tested in node order.
class PlainCellFlags {
 public:
  PlainCellFlags(const ByteMap& map, std::uint8_t bit, const CellGrid& grid)
      : m_map(map), m_bit(bit), m_grid(grid), m_flags(grid.m_cellCount, 0) {
    for (int r = 0; r < grid.m_gridHeight; ++r) {
      for (int c = 0; c < grid.m_gridWidth; ++c) Node(r, c) = OwnSegments(r, c);
    }
    for (int r = 0; r < grid.m_gridHeight; ++r) {
      for (int c = 0; c < grid.m_gridWidth; ++c) Node(r, c) |= CopiedSegments(r, c);
    }
    m_beforeRepairs = m_flags;
    RepairTopToBottom();
    RepairLeftToRight();
  }

  const std::vector<std::uint8_t>& Flags() const { return m_flags; }
  bool Repaired() const { return m_flags != m_beforeRepairs; }

 private:
  bool In(int x, int y) const { return (m_map.At(x, y) & m_bit) != 0; }

  // The right and down segments of a node end at the next node or at the image's last pixel.
  std::uint8_t OwnSegments(int r, int c) const {
    const int x0 = c * m_grid.m_cellWidth;
    const int y0 = r * m_grid.m_cellHeight;
    const int x1 = std::min(x0 + m_grid.m_cellWidth, m_map.Width() - 1);
    const int y1 = std::min(y0 + m_grid.m_cellHeight, m_map.Height() - 1);
    bool rightFull = true, rightTouched = false, downFull = true, downTouched = false;
    for (int x = x0; x <= x1; ++x) {
      rightFull = rightFull && In(x, y0);
      rightTouched = rightTouched || (x > x0 && In(x, y0));
    }
    for (int y = y0; y <= y1; ++y) {
      downFull = downFull && In(x0, y);
      downTouched = downTouched || (y > y0 && In(x0, y));
    }
    rightTouched = rightTouched || (m_grid.m_cellWidth == 1 && rightFull);
    downTouched = downTouched || (m_grid.m_cellHeight == 1 && downFull);
    return static_cast<std::uint8_t>((rightFull ? kRightFull : 0) | (downFull ? kDownFull : 0) |
                                     (rightTouched ? kRightTouched : 0) |
                                     (downTouched ? kDownTouched : 0));
  }

  std::uint8_t CopiedSegments(int r, int c) const {
    const std::uint8_t left = c >= 1 ? m_flags[r * m_grid.m_gridWidth + c - 1] : 0;
    const std::uint8_t up = r >= 1 ? m_flags[(r - 1) * m_grid.m_gridWidth + c] : 0;
    return static_cast<std::uint8_t>(
        ((left & kRightFull) ? kLeftFull : 0) | ((left & kRightTouched) ? kLeftTouched : 0) |
        ((up & kDownFull) ? kUpFull : 0) | ((up & kDownTouched) ? kUpTouched : 0));
  }

  static bool HasOnly(std::uint8_t node, std::uint8_t flag, std::uint8_t others) {
    return (node & (flag | others)) == flag;
  }

  // Top and bottom sides touched, left and right not: seen from the cell's two corners.
  void RepairTopToBottom() {
    for (int r = 1; r < m_grid.m_gridHeight; ++r) {
      for (int c = 1; c < m_grid.m_gridWidth; ++c) {
        if (!HasOnly(Node(r, c), kLeftTouched, kUpFull | kLeftFull | kUpTouched) ||
            !HasOnly(Node(r - 1, c - 1), kRightTouched, kDownFull | kRightFull | kDownTouched) ||
            !TestTopBottomContinuity(
                m_map, m_bit, {(c - 1) * m_grid.m_cellWidth + 1, c * m_grid.m_cellWidth},
                {(r - 1) * m_grid.m_cellHeight, r * m_grid.m_cellHeight + 1})) {
          continue;
        }
        Node(r - 1, c - 1) |= kDownTouched;
        Node(r - 1, c) |= kDownTouched;
        Node(r, c) |= kUpTouched;
        Node(r, c - 1) |= kUpTouched;
      }
    }
  }

  void RepairLeftToRight() {
    for (int r = 1; r < m_grid.m_gridHeight; ++r) {
      for (int c = 1; c < m_grid.m_gridWidth; ++c) {
        if (!HasOnly(Node(r, c), kUpTouched, kUpFull | kLeftFull | kLeftTouched) ||
            !HasOnly(Node(r - 1, c - 1), kDownTouched, kDownFull | kRightFull | kRightTouched) ||
            !TestLeftRightContinuity(
                m_map, m_bit, {(c - 1) * m_grid.m_cellWidth, c * m_grid.m_cellWidth + 1},
                {(r - 1) * m_grid.m_cellHeight + 1, r * m_grid.m_cellHeight})) {
          continue;
        }
        Node(r - 1, c - 1) |= kRightTouched;
        Node(r, c - 1) |= kRightTouched;
        Node(r - 1, c) |= kLeftTouched;
        Node(r, c) |= kLeftTouched;
      }
    }
  }

  std::uint8_t& Node(int r, int c) { return m_flags[r * m_grid.m_gridWidth + c]; }

  const ByteMap& m_map;
  std::uint8_t m_bit;
  const CellGrid& m_grid;
  std::vector<std::uint8_t> m_flags;
  std::vector<std::uint8_t> m_beforeRepairs;
};

CellGrid GridOfCells(Size image, int cellWidth, int cellHeight) {
  CellGrid grid{.m_cellWidth = cellWidth, .m_cellHeight = cellHeight};
  grid.m_gridWidth = (image.width - 1) / cellWidth + 1;
  grid.m_gridHeight = (image.height - 1) / cellHeight + 1;
  grid.m_lastCellWidth = (image.width - 1) % cellWidth;
  grid.m_lastCellHeight = (image.height - 1) % cellHeight;
  grid.m_cellCount = grid.m_gridWidth * grid.m_gridHeight;
  return grid;
}

// Random maps whose eight bits have densities of their own, on grids from single-pixel cells to
// cells wider than a row of blocks, so that rows end inside a block and repairs follow repairs.
TEST(CellFlagPlanes, MatchTheirPlainFormOnRandomMaps) {
  test::Noise noise(20261229);
  int repairedPlanes = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const Size size{noise.Between(1, 90), noise.Between(1, 40)};
    const CellGrid grid = GridOfCells(size, noise.Between(1, 7), noise.Between(1, 7));
    std::array<int, 8> density{};
    for (int& percent : density) percent = noise.Between(0, 100);
    ByteMap map(size);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        int value = 0;
        for (int k = 0; k < 8; ++k) value |= noise.Chance(density[k]) ? 0x80 >> k : 0;
        map.At(x, y) = static_cast<std::uint8_t>(value);
      }
    }
    const std::vector<std::uint8_t> planes = ComputeCellFlagPlanes(map, 8, grid);
    ASSERT_EQ(std::ssize(planes), 8 * grid.m_cellCount);
    for (int k = 0; k < 8; ++k) {
      SCOPED_TRACE(testing::Message() << "trial " << trial << ", plane " << k);
      const PlainCellFlags plain(map, static_cast<std::uint8_t>(0x80 >> k), grid);
      const std::vector<std::uint8_t> plane(planes.begin() + k * grid.m_cellCount,
                                            planes.begin() + (k + 1) * grid.m_cellCount);
      ASSERT_EQ(plane, plain.Flags());
      repairedPlanes += plain.Repaired() ? 1 : 0;
    }
  }
  EXPECT_GT(repairedPlanes, 0);
}

TEST(Continuity, NeedsNeighbouringLinesToShareAPixel) {
  const LabelMap stairs = Draw({"##..", ".##.", "..##"});
  const LabelMap corners = Draw({"#...", ".#..", "..#."});
  EXPECT_TRUE(TestLeftRightContinuity(stairs, kInk, {0, 4}, {0, 3}));
  EXPECT_FALSE(TestLeftRightContinuity(corners, kInk, {0, 3}, {0, 3}));
  EXPECT_TRUE(TestTopBottomContinuity(stairs, kInk, {0, 4}, {0, 3}));
  EXPECT_FALSE(TestTopBottomContinuity(corners, kInk, {0, 4}, {0, 3}));
  // Rows 1 and 2 leave column 0 without a pixel.
  EXPECT_FALSE(TestLeftRightContinuity(stairs, kInk, {0, 4}, {1, 3}));
}

TEST(Continuity, HoldsOverAnEmptyBandAndIsClippedToTheMap) {
  const LabelMap blank = Draw({"....", "...."});
  EXPECT_TRUE(TestTopBottomContinuity(blank, kInk, {2, 2}, {0, 2}));
  EXPECT_TRUE(TestLeftRightContinuity(blank, kInk, {0, 4}, {1, 1}));
  EXPECT_TRUE(TestLeftRightContinuity(blank, kInk, {3, 9}, {0, 2}));  // One column left.
  const LabelMap bar = Draw({"####"});
  EXPECT_TRUE(TestLeftRightContinuity(bar, kInk, {-5, 20}, {-1, 5}));
}

}  // namespace
}  // namespace vesparol::zoning
