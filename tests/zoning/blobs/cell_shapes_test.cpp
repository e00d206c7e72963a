/*
 * Checks the steps that turn a grid of cells into a pixel shape: growing a region along links,
 * tracing its contour, expanding the cells to pixels, moving the edges to a level map and clearing
 * cells or pixels under a shape. Maps are drawn as rows of characters and read back with Rows, so
 * results compare as pictures. Growth and the masked clearing are also checked on noise against
 * plain loops. Boxes list the left, right, top and bottom ends, with right and bottom exclusive.
 */
#include "zoning/blobs/cell_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "regiontoolkit/scan_conversion.h"
#include "support/drawn_map.h"
#include "support/noise.h"
#include "zoning/core/cell_grid.h"

namespace vesparol::zoning {
namespace {

using test::Draw;
using test::DrawRuns;
using test::Picture;
using test::Rows;

// Every lettered cell links, with continuity bits, to each neighbour of the same letter.
std::vector<std::uint8_t> LinksWithin(const Picture& cells) {
  const int height = static_cast<int>(cells.size());
  const int width = static_cast<int>(cells.front().size());
  std::vector<std::uint8_t> links(static_cast<std::size_t>(width) * height);
  const auto same = [&](int x, int y, char letter) {
    return x >= 0 && y >= 0 && x < width && y < height && cells[y][x] == letter;
  };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char letter = cells[y][x];
      if (letter == '.') continue;
      std::uint8_t& link = links[y * width + x];
      if (same(x, y + 1, letter)) link |= kDownFull;
      if (same(x + 1, y, letter)) link |= kRightFull;
      if (same(x, y - 1, letter)) link |= kUpFull;
      if (same(x - 1, y, letter)) link |= kLeftFull;
    }
  }
  return links;
}

// A byte map whose digits are the byte values.
ByteMap Levels(const Picture& rows) { return Draw(rows); }

TEST(GrowCellRegion, FollowsLinksAcrossSidesOnly) {
  // The blocks meet at a corner only: growth never goes diagonally.
  const Picture cells = {"aa..", "aa..", "..aa", "..aa"};
  LabelMap map({4, 4});
  EXPECT_EQ(GrowCellRegion(map, LinksWithin(cells), {0, 0}), (Box{0, 2, 0, 2}));
  EXPECT_EQ(Rows(map), (Picture{"##..", "##..", "....", "...."}));
}

TEST(GrowCellRegion, ASeedWithoutLinksIsARegionOfOneCell) {
  LabelMap map({3, 3});
  EXPECT_EQ(GrowCellRegion(map, LinksWithin({"...", "...", "..."}), {1, 2}), (Box{1, 2, 2, 3}));
  EXPECT_EQ(Rows(map), (Picture{"...", "...", ".#."}));
}

TEST(GrowCellRegion, OneWayLinksAreEnoughAndUsedCellsBlock) {
  // Only the cells on the left link to the right; the cell taken by an earlier region is not
  // entered, so the cells beyond it stay out too.
  std::vector<std::uint8_t> links = {kRightFull, kRightFull, 0, kSetCode, kSetCode, kSetCode};
  LabelMap map = Draw({"...#.."});
  EXPECT_EQ(GrowCellRegion(map, links, {0, 0}), (Box{0, 3, 0, 1}));
  EXPECT_EQ(Rows(map), (Picture{"####.."}));
}

// Growth by repeated sweeps of a window, row by row: each current cell labels its background
// neighbours current, left, right, up, down, and the next window holds the cells labelled in
// the sweep. The plain form of the growth, to check the flood against.
Box GrowBySweeps(LabelMap& cells, const std::vector<std::uint8_t>& links, Point seed) {
  Box box{seed.x, seed.x + 1, seed.y, seed.y + 1};
  // Current marks a cell whose neighbours are still to be looked at, foreground one that is done.
  // Neither is background, so a cell enters the region at most once and the loop must end.
  cells.At(seed.x, seed.y) = kLabelCurrent;
  Box window = box;
  const Point steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  // In the order of the steps: left, right, up, down. Each mask joins a bit of the low half of the
  // byte with the same bit of the high half, as 0x44 is 0x04 and 0x40, so a link of either kind
  // will do.
  const std::uint8_t bits[] = {0x11, 0x44, 0x22, 0x88};
  while (!window.IsEmpty()) {
    Box labelled;
    for (int y = window.y0; y < window.y1; ++y) {
      for (int x = window.x0; x < window.x1; ++x) {
        if (cells.At(x, y) != kLabelCurrent) continue;
        for (int d = 0; d < 4; ++d) {
          const Point next{x + steps[d].x, y + steps[d].y};
          // The link is read from the cell being left, not from the one entered, so links work one
          // way. The bounds come before the label so that At is not called outside the grid.
          if (!(links[y * cells.Width() + x] & bits[d]) || next.x < 0 || next.y < 0 ||
              next.x >= cells.Width() || next.y >= cells.Height() ||
              cells.At(next.x, next.y) != kLabelBackground) {
            continue;
          }
          cells.At(next.x, next.y) = kLabelCurrent;
          const Box cell{next.x, next.x + 1, next.y, next.y + 1};
          box = Union(box, cell);
          labelled = labelled.IsEmpty() ? cell : Union(labelled, cell);
        }
        cells.At(x, y) = kLabelForeground;
      }
    }
    // A cell labelled behind the scan waits for this next sweep; cells already done may lie in the
    // window too and are skipped by their label. With three cells in a row linked to the right and
    // the seed at 0, the windows are columns 0, 1 and 2, and the third sweep labels nothing and
    // ends the loop.
    window = labelled;
  }
  return box;
}

TEST(GrowCellRegion, ReachesWhatRepeatedSweepsReach) {
  // Random one-way links of both kinds over a grid with cells taken before.
  test::Noise noise(7);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const Size grid{noise.Between(1, 12), noise.Between(1, 12)};
    std::vector<std::uint8_t> links(static_cast<std::size_t>(grid.width) * grid.height);
    LabelMap cells(grid);
    for (int i = 0; i < std::ssize(links); ++i) {
      links[i] = static_cast<std::uint8_t>(noise.Between(0, 255));
      if (noise.Chance(15)) cells.Bytes()[i] = kLabelForeground;
    }
    const Point seed{noise.Between(0, grid.width - 1), noise.Between(0, grid.height - 1)};
    // The seed may be among the cells taken, so it is freed before the copy and both growths start
    // from the same map.
    cells.At(seed.x, seed.y) = kLabelBackground;
    LabelMap swept = cells;
    const Box expected = GrowBySweeps(swept, links, seed);
    EXPECT_EQ(GrowCellRegion(cells, links, seed), expected);
    EXPECT_EQ(Rows(cells), Rows(swept));
  }
}

TEST(TraceContourRecord, AMapWithoutForegroundOnlyClearsTheTracedFlag) {
  ContourRecord record;
  // The fields are filled beforehand so that a write to them would show. A caller has to test
  // m_traced, since the old area and box stay in the record.
  record.m_traced = true;
  record.m_area = 7;
  record.m_box = {1, 2, 3, 4};
  record.m_borderCount = 2;
  TraceContourRecord(Draw({"...", ".o."}), record);
  EXPECT_FALSE(record.m_traced);
  EXPECT_EQ(record.m_area, 7);
  EXPECT_EQ(record.m_box, (Box{1, 2, 3, 4}));
  EXPECT_EQ(record.m_borderCount, 2);
}

TEST(TraceContourRecord, TracesTheFirstRegionWithItsFacts) {
  // A ring with a hole and a later speck: the outline holds the hole, the area does not, and
  // the speck is neither traced nor counted.
  ContourRecord record;
  TraceContourRecord(Draw({".....", ".###.", ".#.#.", ".###.", "....#"}), record);
  EXPECT_TRUE(record.m_traced);
  EXPECT_EQ(record.m_box, (Box{1, 4, 1, 4}));
  EXPECT_EQ(record.m_area, 8);
  // The outline encloses all 9 cells of its 3 by 3 box, which gives 1.0; the 8 foreground cells
  // would give 8/9.
  EXPECT_DOUBLE_EQ(record.m_fillRatio, 1.0);
  EXPECT_EQ(record.m_borderCount, 0);
  EXPECT_EQ(record.m_outline.front(), (Point{1, 1}));
}

// Traces the cell map into the record and scan-converts it, as the passes do.
struct TracedCells {
  LabelMap cells;
  ContourRecord contour;
  RunShape runs;
};

TracedCells Trace(const Picture& picture) {
  TracedCells traced{Draw(picture), {}, {}};
  TraceContourRecord(traced.cells, traced.contour);
  // The runs come from the outline alone, so a hole in the cells is filled in them; only the cell
  // map still shows it.
  traced.runs = ScanConvertPolygon(traced.contour.m_outline, traced.cells.Height());
  return traced;
}

CellGrid GridOf(const LabelMap& cells, int cellWidth, int cellHeight) {
  return {.m_cellWidth = cellWidth,
          .m_cellHeight = cellHeight,
          .m_gridWidth = cells.Width(),
          .m_gridHeight = cells.Height(),
          .m_cellCount = cells.Width() * cells.Height()};
}

TEST(ExpandCellShape, CellsOfOnePixelPaintTheOutlineWithItsHoles) {
  const TracedCells ring = Trace({"###", "#.#", "###"});
  WorkMap work{LabelMap({3, 3}), {}};
  EXPECT_EQ(ExpandCellShape(work, ring.contour, ring.runs, ring.cells, GridOf(ring.cells, 1, 1)),
            (Box{0, 3, 0, 3}));
  EXPECT_EQ(Rows(work.map), (Picture{"###", "###", "###"}));
}

TEST(ExpandCellShape, LargerCellsPaintTheirBlocksClippedToTheImage) {
  const TracedCells ring = Trace({"###", "#.#", "###"});
  WorkMap work{LabelMap({5, 6}), {}};
  EXPECT_EQ(ExpandCellShape(work, ring.contour, ring.runs, ring.cells, GridOf(ring.cells, 2, 2)),
            (Box{0, 5, 0, 6}));
  // The empty middle cell leaves columns 2 and 3 of rows 2 and 3 blank. Three cells of 2 pixels
  // need 6 columns and the image has 5, so the last cell shows only one.
  EXPECT_EQ(Rows(work.map), (Picture{"#####", "#####", "##..#", "##..#", "#####", "#####"}));
}

TEST(ExpandCellShape, ClearsWhatWasLeftOfTheShapeBefore) {
  WorkMap work{LabelMap({4, 4}), {}};
  const TracedCells first = Trace({"##", "##"});
  // Fills all 16 pixels, so whatever the second call left uncleared would show.
  ASSERT_TRUE(
      ExpandCellShape(work, first.contour, first.runs, first.cells, GridOf(first.cells, 2, 2)));
  const TracedCells second = Trace({"..", ".#"});
  EXPECT_EQ(
      ExpandCellShape(work, second.contour, second.runs, second.cells, GridOf(second.cells, 2, 2)),
      (Box{2, 4, 2, 4}));
  EXPECT_EQ(Rows(work.map), (Picture{"....", "....", "..##", "..##"}));
}

TEST(ExpandCellShape, FailsForCellsWithoutPixels) {
  const TracedCells cell = Trace({"#"});
  WorkMap work{LabelMap({2, 2}), {}};
  EXPECT_FALSE(
      ExpandCellShape(work, cell.contour, cell.runs, cell.cells, GridOf(cell.cells, 0, 1)));
}

constexpr LevelMatch kLevelOne{1, true};

struct RefineCase {
  const char* what;
  Picture shape;
  Picture levels;
  Size cellSize;
  Picture refined;
  Box box;
};

TEST(RefineCellShapeEdges, TrimsFarEndsByACellAndGrowsWithoutLimit) {
  // In the second case the level ends after column 1, but the end moves back by one cell width at
  // most, from 6 to 4. In the fifth, column 1 stops the growth on the left and column 7 on the
  // right. The box passed in is the whole map, and a trimmed end does not shrink it.
  const RefineCase cases[] = {
      {"the right end goes back to the level",
       {"######.."},
       {"1111...."},
       {2, 2},
       {"####...."},
       {0, 8, 0, 1}},
      {"at most a cell goes", {"######.."}, {"11......"}, {2, 2}, {"####...."}, {0, 8, 0, 1}},
      {"an end within the first cell stays",
       {"##......"},
       {"........"},
       {2, 2},
       {"##......"},
       {0, 8, 0, 1}},
      {"ends grow on both sides to the border",
       {"...##..."},
       {"11111111"},
       {2, 2},
       {"########"},
       {0, 8, 0, 1}},
      {"growth stops off the level",
       {"...##..."},
       {"1.11111."},
       {2, 2},
       {"..#####."},
       {0, 8, 0, 1}},
      {"the bottom end goes back to the level",
       {"#", "#", "#", "#", "."},
       {"1", "1", "1", ".", "."},
       {2, 2},
       {"#", "#", "#", ".", "."},
       {0, 1, 0, 5}},
  };
  for (const RefineCase& c : cases) {
    SCOPED_TRACE(c.what);
    LabelMap work = Draw(c.shape);
    EXPECT_EQ(RefineCellShapeEdges(work, work.Bounds(), Levels(c.levels), kLevelOne, c.cellSize),
              c.box);
    EXPECT_EQ(Rows(work), c.refined);
  }
}

TEST(RefineCellShapeEdges, GrowthWidensTheBox) {
  LabelMap work = Draw({"...##...", "........"});
  const ByteMap levels = Levels({"..1111..", "....1..."});
  // Row 0 widens to columns 2 to 5, while in row 1 only column 4 is on the level and gains a
  // pixel. The box passed in holds just the two drawn pixels, so the result has to be larger in
  // both directions.
  EXPECT_EQ(RefineCellShapeEdges(work, {3, 5, 0, 1}, levels, kLevelOne, {1, 1}), (Box{2, 6, 0, 2}));
  EXPECT_EQ(Rows(work), (Picture{"..####..", "....#..."}));
}

TEST(RefineCellShapeEdges, ClosesRowGapsOfUpToFifteenCells) {
  // Cells two pixels wide: a gap of 30 pixels closes, one of 31 does not. Only the ends are on
  // the level, so nothing is trimmed or grown.
  for (const int gap : {30, 31}) {
    SCOPED_TRACE(gap);
    const std::string dots(gap, '.');
    LabelMap work = Draw({"#" + dots + "#"});
    const ByteMap levels = Levels({"1" + dots + "1"});
    RefineCellShapeEdges(work, work.Bounds(), levels, kLevelOne, {2, 1});
    const std::string expected = gap == 30 ? std::string(gap + 2, '#') : "#" + dots + "#";
    EXPECT_EQ(Rows(work), (Picture{expected}));
  }
}

TEST(ClearForegroundByLevelMask, ClearsMatchingPixelsUnderTheSourceInTheBox) {
  const LabelMap source = Draw({"####."});
  const ByteMap levels = Levels({"04544"});
  struct Case {
    LevelMatch match;
    Box box;
    Picture target;
  };
  // A true match wants a bit in common with the mask, so 4 takes level 5 too; a false one wants
  // none, so 0xFF takes only level 0. The last column stays because the source is empty there, and
  // the box that ends at 2 leaves only column 1 to clear.
  const Case cases[] = {
      {{4, true}, {0, 5, 0, 1}, {"#...#"}},
      {{4, true}, {0, 2, 0, 1}, {"#.###"}},
      {{0xFF, false}, {0, 5, 0, 1}, {".####"}},
  };
  for (const Case& c : cases) {
    LabelMap target = Draw({"#####"});
    ClearForegroundByLevelMask(source, target, c.box, levels, c.match);
    EXPECT_EQ(Rows(target), c.target);
  }
}

TEST(ClearForegroundByLevelMask, TheTargetCanBeItsOwnLevelMap) {
  LabelMap map = Draw({"123.1"});
  // Target and levels are one object here, so a pixel's level must be read before that pixel is
  // cleared. The 1 at the end has no source pixel over it, so it stays and prints as a mark.
  ClearForegroundByLevelMask(Draw({"####."}), map, map.Bounds(), map, {0xFF, true});
  EXPECT_EQ(Rows(map), (Picture{"....#"}));
}

// Sixteen pixels are cleared at once; the maps must be as when each pixel is tested by itself,
// for any box, any mask and either sense, with the target its own level map or not.
TEST(ClearForegroundByLevelMask, ClearsAsEachPixelByItself) {
  vesparol::test::Noise noise(17);
  const auto randomMap = [&](Size size) {
    LabelMap map(size);
    for (std::uint8_t& byte : map.Bytes()) {
      byte = static_cast<std::uint8_t>(noise.Chance(60) ? kLabelForeground : noise.Between(0, 255));
    }
    return map;
  };
  for (int trial = 0; trial < 200; ++trial) {
    const Size size{noise.Between(1, 60), noise.Between(1, 4)};
    const LabelMap source = randomMap(size);
    LabelMap target = randomMap(size);
    const bool ownLevels = trial % 4 == 0;
    // With own levels this is a copy made before the clearing, so the plain loop sees the old
    // levels while the tested call reads the target itself.
    const ByteMap levels = ownLevels ? target : randomMap(size);
    const LevelMatch match{static_cast<std::uint8_t>(1 << noise.Between(0, 7)), noise.Chance(50)};
    // Boxes may start before the map, end past it or be empty, which is why the plain loop clips
    // them.
    const int x0 = noise.Between(-3, size.width);
    const int y0 = noise.Between(-1, size.height);
    const Box box{x0, noise.Between(x0, size.width + 3), y0, noise.Between(y0, size.height + 1)};
    LabelMap plain = target;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, size.height); ++y) {
      for (int x = std::max(box.x0, 0); x < std::min(box.x1, size.width); ++x) {
        if (source.At(x, y) == kLabelForeground && match.Matches(levels.At(x, y))) {
          plain.At(x, y) = kLabelBackground;
        }
      }
    }
    ClearForegroundByLevelMask(source, target, box, ownLevels ? target : levels, match);
    ASSERT_EQ(target.Bytes().size(), plain.Bytes().size());
    ASSERT_TRUE(std::ranges::equal(target.Bytes(), plain.Bytes())) << "trial " << trial;
  }
}

TEST(ClearSetCellsUnderRunShape, UsesOnlyCellsWithALink) {
  // Cell 1 has only low bits and stays, though it is under the shape; cell 4 has the set code but
  // lies outside the shape.
  const std::vector<std::uint8_t> links = {kSetCode, 0x0F, kDownFull, kLeftFull, kSetCode};
  LabelMap visits = Draw({"#####"});
  ClearSetCellsUnderRunShape(links, visits, DrawRuns({"####."}));
  EXPECT_EQ(Rows(visits), (Picture{".#..#"}));
}

TEST(ClearCellsUnderRunShape, ClearsCellsWhoseTopLeftPixelIsCovered) {
  // Cells of 3 by 2 pixels; only pixel rows 0 and 2 are looked at.
  const RunShape runs = DrawRuns({".#####", "######", "###...", "######"});
  LabelMap cells = Draw({"##", "##"});
  ClearCellsUnderRunShape(cells, runs, {6, 4}, {3, 2});
  EXPECT_EQ(Rows(cells), (Picture{"#.", ".#"}));
}

}  // namespace
}  // namespace vesparol::zoning
