/*
 * Checks how regions of foreground are traced into records of outline, runs, box and area. Regions
 * connect through pixel sides, and whatever they enclose belongs to them, islands included. A
 * flood fill restates these rules independently and is compared with the tracer on random maps.
 * Drawn maps cover the start row, erasing regions as they are taken, counting inside a rectangle,
 * and windows whose results are in image coordinates.
 */
#include "regiontoolkit/tracing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::Optional;

auto HasBox(const Box& box) { return Field(&ShapeRecord::m_box, box); }

enum class Neighbours { kFour, kEight };

// Marks the pixels holding `value` that are connected to the seed.
LabelMap FloodFill(const LabelMap& map, Point seed, Label value, Neighbours neighbours) {
  LabelMap reached(map.Extent());
  for (std::vector<Point> pending{seed}; !pending.empty();) {
    // The point is copied before pop_back destroys it.
    const auto [x, y] = pending.back();
    pending.pop_back();
    if (x < 0 || x >= map.Width() || y < 0 || y >= map.Height()) continue;
    // Pixels already reached are dropped here, which is what makes the loop end, since neighbours
    // are pushed without a check.
    if (map.At(x, y) != value || reached.At(x, y) == kLabelForeground) continue;
    reached.At(x, y) = kLabelForeground;
    pending.insert(pending.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
    if (neighbours == Neighbours::kFour) continue;
    pending.insert(pending.end(), {{x - 1, y - 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x + 1, y + 1}});
  }
  return reached;
}

// The pixels connected to the seed, and all that cannot be reached from beyond the map's border
// without stepping on them.
LabelMap RegionWithHoles(const LabelMap& map, Point seed) {
  const LabelMap region = FloodFill(map, seed, kLabelForeground, Neighbours::kFour);
  // A margin of one background pixel joins everything outside the region, so a single fill from
  // the corner reaches all of it even where the region touches the map's border.
  LabelMap framed({map.Width() + 2, map.Height() + 2});
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) framed.At(x + 1, y + 1) = region.At(x, y);
  }
  // The outside spreads through corners because the region does not. In "###", "#.#", "##." the
  // centre meets the open corner diagonally, so it is no hole and the region has 7 pixels, not 8.
  const LabelMap outside = FloodFill(framed, {0, 0}, kLabelBackground, Neighbours::kEight);
  LabelMap filled(map.Extent());
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) filled.At(x, y) = outside.At(x + 1, y + 1) == 0;
  }
  return filled;
}

std::vector<LabelMap> RegionsByFloodFill(LabelMap map) {
  std::vector<LabelMap> regions;
  for (int y = 0; y < map.Height(); ++y) {
    for (int x = 0; x < map.Width(); ++x) {
      if (map.At(x, y) != kLabelForeground) continue;
      regions.push_back(RegionWithHoles(map, {x, y}));
      // The enclosed islands are erased along with the region, so the scan does not report them as
      // regions of their own. Scanning by rows also gives the order in which the tracer's results
      // are compared.
      for (std::size_t i = 0; i < map.Bytes().size(); ++i) {
        if (regions.back().Bytes()[i] == kLabelForeground) map.Bytes()[i] = kLabelBackground;
      }
    }
  }
  return regions;
}

// Rightwards first, and then upright and level by turns.
bool TurnsAtEveryVertex(const OutlinePolygon& outline) {
  for (std::size_t i = 1; i < outline.size(); ++i) {
    // Odd edges must keep y and change x, even ones the reverse. This rejects edges of no length
    // and vertices in the middle of a straight side.
    const bool level = i % 2 == 1;
    if ((outline[i].y == outline[i - 1].y) != level) return false;
    if ((outline[i].x == outline[i - 1].x) == level) return false;
  }
  // The outline must have at least two vertices, and its first one is repeated at the end.
  return outline[1].x > outline[0].x && outline.back() == outline.front();
}

TEST(Tracing, RunsClockwiseFromTheFirstPixel) {
  const auto region = TraceFirstRegion(Draw({".....",  //
                                             ".....",  //
                                             "...#.",  //
                                             "...##"}));
  ASSERT_TRUE(region);
  // Vertices are pixel corners, not centres, and y grows downwards. The walk goes along the top of
  // pixel (3, 2), down its right side to (4, 3), around the pixel at (4, 3), and back along the
  // bottom and left sides.
  EXPECT_EQ(region->m_outline,
            (OutlinePolygon{{3, 2}, {4, 2}, {4, 3}, {5, 3}, {5, 4}, {3, 4}, {3, 2}}));
  EXPECT_EQ(region->m_box, (Box{3, 5, 2, 4}));
  EXPECT_EQ(region->m_area, 3);
  EXPECT_THAT(TraceOutline(Draw({"#"})), Optional(BoxOutline({0, 1, 0, 1})));
}

TEST(Tracing, NeverLooksAboveTheStartRow) {
  const LabelMap map = Draw({"###",  //
                             "#.#",  //
                             "#.#",  //
                             "..."});
  // Row 0 joins the two legs, but from row 1 it is not seen, so the left leg is traced alone. A
  // negative start row acts as 0, and one past the map finds nothing.
  EXPECT_THAT(TraceOutline(map, 1), Optional(BoxOutline({0, 1, 1, 3})));
  EXPECT_THAT(TraceFirstRegion(map, -5), Optional(HasBox({0, 3, 0, 3})));
  EXPECT_FALSE(TraceOutline(map, 3));
  EXPECT_FALSE(TraceFirstRegion(map, 99));
  EXPECT_FALSE(TraceOutline(LabelMap({0, 4})));
}

TEST(Tracing, AgreesWithFloodFillOnRandomMaps) {
  Noise noise(1);
  for (int trial = 0; trial < 300; ++trial) {
    LabelMap map({noise.Between(1, 16), noise.Between(1, 16)});
    const int density = noise.Between(20, 90);
    for (Label& pixel : map.Bytes()) {
      // Marks among the background make sure that a label other than foreground neither connects
      // regions nor gets traced.
      const Label other = noise.Chance(20) ? kLabelMark : kLabelBackground;
      pixel = noise.Chance(density) ? kLabelForeground : other;
    }
    SCOPED_TRACE(::testing::PrintToString(Rows(map)));

    const std::vector<LabelMap> expected = RegionsByFloodFill(map);
    const std::vector<ShapeRecord> regions = TraceRegions(map);
    ASSERT_EQ(regions.size(), expected.size());
    for (std::size_t i = 0; i < regions.size(); ++i) {
      LabelMap painted(map.Extent());
      FillRunShape(painted, regions[i].m_runs);
      ASSERT_EQ(Rows(painted), Rows(expected[i]));
      // The area counts filled holes as well, like the runs painted above.
      ASSERT_EQ(regions[i].m_area, std::ranges::count(expected[i].Bytes(), kLabelForeground));
      ASSERT_TRUE(TurnsAtEveryVertex(regions[i].m_outline));
    }
  }
}

TEST(Tracing, TakingARegionErasesAllThatItEncloses) {
  LabelMap map = Draw({"#####.#",  //
                       "#x..#..",  //
                       "#.#.#.x",  //
                       "#...#..",  //
                       "#####.#"});
  // Asked for 2, the call takes the ring and the pixel at the top right and leaves the third
  // region in the map. The mark and the island inside the ring vanish with it, while the mark
  // outside stays.
  EXPECT_THAT(TakeRegions(map, 2), ElementsAre(HasBox({0, 5, 0, 5}), HasBox({6, 7, 0, 1})));
  EXPECT_THAT(Rows(map), ElementsAre(".......",  //
                                     ".......",  //
                                     "......x",  //
                                     ".......",  //
                                     "......#"));
}

TEST(Tracing, CountsTheRegionsOfARectangleClippedToTheMap) {
  const LabelMap map = Draw({"#####.#.",  //
                             "#...#..#",  //
                             "#.#.#...",  //
                             "#...#...",  //
                             "#####..."});
  EXPECT_EQ(CountRegionsInRect(map, {0, 5, 0, 5}), 1) << "the island goes with its ring";
  EXPECT_EQ(CountRegionsInRect(map, {6, 8, 0, 2}), 2) << "a corner does not connect";
  // Rows 1 to 3 leave out the top and bottom of the ring, so its two sides and the island count
  // separately.
  EXPECT_EQ(CountRegionsInRect(map, {0, 5, 1, 4}), 3) << "the ring is cut open";
  EXPECT_EQ(CountRegionsInRect(map, {-9, 99, -9, 99}), 3);
  EXPECT_EQ(CountRegionsInRect(map, {5, 8, 2, 5}), 0);
  EXPECT_EQ(CountRegionsInRect(map, {5, 0, 5, 0}), 0);
  // The map has three regions, but the answer is 2: the result is a number that goes no further
  // than several.
  EXPECT_EQ(HasSeveralRegionsInRect(map, map.Bounds()), 2);
}

TEST(Tracing, AWindowAnswersInImageCoordinates) {
  Window window({10, 14, 20, 23}, {50, 50});
  EXPECT_FALSE(TraceFirstWindowRegion(window));
  EXPECT_THAT(TraceWindowRegions(window), IsEmpty());

  // Pixel (13, 20) is the first by rows, before the pair on row 22, although it lies further
  // right.
  window.AtImage(13, 20) = window.AtImage(10, 22) = window.AtImage(11, 22) = kLabelForeground;
  EXPECT_THAT(TraceFirstWindowRegion(window), Optional(HasBox({13, 14, 20, 21})));
  const std::vector<ShapeRecord> regions = TraceWindowRegions(window);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[1].m_outline, BoxOutline({10, 12, 22, 23}));
  EXPECT_EQ(regions[1].m_runs, DrawRuns({"##"}, {10, 22}));
}

TEST(Tracing, AWindowThatOverhangsTheImageCountsOnlyThePixelsInside) {
  // The window is all foreground and spans 4 by 4 pixels, which the box keeps in full. Runs and
  // area cover just the part in the image, columns 0 to 2 on rows 0 and 1, hence 6.
  const auto region = TraceFirstWindowRegion(Window({-1, 3, -2, 2}, {9, 9}, kLabelForeground));
  ASSERT_TRUE(region);
  EXPECT_EQ(region->m_box, (Box{-1, 3, -2, 2}));
  EXPECT_EQ(region->m_runs.Rows(), (Range{0, 2}));
  EXPECT_EQ(region->m_area, 6);
  EXPECT_THAT(TraceWindowRegions(Window({0, 3, 9, 12}, {9, 9}, kLabelForeground)), IsEmpty());
}

TEST(Tracing, TheLargestRegionIsTheFirstOfEquals) {
  // The regions have 1, 2 and 2 pixels, so index 1 wins the tie; an empty list gives kNone.
  EXPECT_EQ(LargestRegion(TraceRegions(Draw({"#.##.##"}))), 1);
  EXPECT_EQ(LargestRegion({}), kNone);
}

}  // namespace
}  // namespace vesparol::test
