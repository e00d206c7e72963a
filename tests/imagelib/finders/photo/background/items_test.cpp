#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/finders/photo/background/item_lists.h"
#include "imagelib/finders/photo/background/item_map.h"
#include "regiontoolkit/assembly.h"
#include "regiontoolkit/painting.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/library_context.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;
using test::Gray;

LabelMap MapOf(Size size, const std::vector<Box>& boxes) {
  LabelMap map(size);
  for (const Box& box : boxes) FillRunShape(map, BoxShape(box).m_runs);
  return map;
}

TEST(BedItems, TheDarkerTheBedTheThickerTheLinesThatGo) {
  const struct {
    std::uint8_t bed;
    int thickestDropped;
  } cases[] = {{240, 1}, {40, 2}, {9, 5}};
  for (const auto& [bed, thickness] : cases) {
    test::Scene scene(200, 200, Gray(bed));
    scene.Fill({50, 50, 50 + thickness, 150}, Gray(130));
    scene.Fill({100, 50, 101 + thickness, 150}, Gray(130));
    EXPECT_EQ(BuildItemMap(test::Load(scene), Range{bed - 1, bed + 1}),
              MapOf({200, 200}, {{100, 101 + thickness, 50, 150}}))
        << int{bed};
  }
}

TEST(BedItems, CracksCloseAndEdgeShadowsGo) {
  test::Scene scene(400, 400, Gray(240));
  scene.Fill({50, 50, 150, 150}, Gray(90)).Fill({0, 50, 14, 350}, Gray(90));
  scene.Fill({153, 50, 200, 150}, Gray(90)).Fill({204, 50, 250, 150}, Gray(90));
  EXPECT_EQ(BuildItemMap(test::Load(scene), {}),
            MapOf({400, 400}, {{50, 200, 50, 150}, {204, 250, 50, 150}}));
}

TEST(BedItems, EdgeRunsAreJudgedBeforeAnyIsCleared) {
  // A twentieth of the shorter side makes the depth 3.
  LabelMap map = MapOf({60, 100}, {{57, 60, 10, 20}, {58, 60, 30, 40}, {20, 30, 98, 100}});
  ClearShortEdgeRuns(map, 75);
  EXPECT_EQ(map, MapOf({60, 100}, {{57, 60, 10, 20}}));

  // The rows take the lower part of the first column, whose top run was long enough until then.
  map = MapOf({60, 100}, {{0, 1, 0, 5}, {0, 3, 0, 1}});
  ClearShortEdgeRuns(map, 75);
  EXPECT_EQ(map, MapOf({60, 100}, {{0, 1, 0, 1}}));
}

TEST(BedItems, PiecesMergeAsTheBoxGrowsButOnlyOnASparseBed) {
  const LabelMap map = test::Draw({"#####....##",  //
                                   "#..........",  //
                                   "#..####....",  //
                                   "......#....",  //
                                   "..##..#...."});
  const std::vector<ShapeRecord> merged = MergeSparsePieces(TraceRegions(map), {11, 20});
  ASSERT_EQ(merged.size(), 2U);
  EXPECT_EQ(merged[0].m_runs, test::DrawRuns({"#####..",  //
                                              "#####..",  //
                                              "#######",  //
                                              "..#####",  //
                                              "..#####"}));
  EXPECT_EQ(merged[0].m_area, 27);
  EXPECT_EQ(merged[1].m_box, (Box{9, 11, 0, 1}));

  // Here the boxes cover 28 pixels of 55.
  EXPECT_EQ(MergeSparsePieces(TraceRegions(map), map.Extent()).size(), 4U);

  // Boxes of 24 and 6 pixels, half of the 60, but the smaller lies inside the larger.
  const LabelMap nested = test::Draw({"######....",  //
                                      "#.........",  //
                                      "#.###.....",  //
                                      "#.###.....",  //
                                      "..........",  //
                                      ".........."});
  EXPECT_EQ(MergeSparsePieces(TraceRegions(nested), nested.Extent()).size(), 1U);

  // Boxes of 16 and 6 pixels that share 2 cover 20 of the 40, just enough to crowd the bed.
  const LabelMap half = test::Draw({"####......",  //
                                    "#.........",  //
                                    "#.######..",  //
                                    "#........."});
  EXPECT_EQ(MergeSparsePieces(TraceRegions(half), half.Extent()).size(), 2U);
}

// Each piece that is taken in is painted with the growing item, and the spans are filled and the
// outline traced again at once, rather than once for all of them.
std::vector<ShapeRecord> MergeOneByOne(std::vector<ShapeRecord> pieces, Size image) {
  for (int i = 0; i < std::ssize(pieces); ++i) {
    for (int j = i + 1; j < std::ssize(pieces);) {
      if (!BoxesOverlap(pieces[j].m_box, pieces[i].m_box)) {
        ++j;
        continue;
      }
      const Box box = Union(pieces[i].m_box, pieces[j].m_box);
      const std::vector<const RunShape*> both{&pieces[i].m_runs, &pieces[j].m_runs};
      pieces[i] = TraceFirstWindowRegion(FilledSpansWindow(box, image, both)).value();
      pieces.erase(pieces.begin() + j);
    }
  }
  return pieces;
}

TEST(BedItems, PiecesMergeAsIfEachWereTracedAgainOnArrival) {
  test::Noise noise(5);
  for (const int percent : {10, 20, 30, 45}) {
    for (int round = 0; round < 40; ++round) {
      LabelMap map({24, 24});
      for (Label& pixel : map.Bytes()) pixel = noise.Chance(percent) ? kLabelForeground : 0;
      // Far more bed than the map shows, so that the pieces always merge.
      const Size image{240, 240};
      const std::vector<ShapeRecord> fast = MergeSparsePieces(TraceRegions(map), image);
      const std::vector<ShapeRecord> slow = MergeOneByOne(TraceRegions(map), image);
      ASSERT_EQ(fast.size(), slow.size()) << percent << ' ' << round;
      for (std::size_t i = 0; i < fast.size(); ++i) {
        EXPECT_EQ(fast[i].m_runs, slow[i].m_runs) << percent << ' ' << round << ' ' << i;
        EXPECT_EQ(fast[i].m_area, slow[i].m_area);
      }
    }
  }
}

TEST(BedItems, RemovalsCountThePixelsGivenUp) {
  std::vector shapes{BoxShape({0, 9, 0, 11}), BoxShape({20, 30, 0, 10}), BoxShape({0, 2, 20, 22})};
  EXPECT_EQ(RemoveSmallItems(shapes, 10), 99 + 4);
  EXPECT_EQ(BoxesOf(shapes), (std::vector<Box>{{20, 30, 0, 10}}));

  // The first loses to the second and so spares the third. The last two are equal.
  const std::vector<Box> boxes{
      {10, 20, 0, 10}, {18, 40, 0, 10}, {5, 11, 0, 10}, {0, 10, 10, 20}, {5, 15, 15, 25}};
  std::vector<VardenmorComponent> items;
  for (const Box& box : boxes) items.push_back(ComponentFromShape(BoxShape(box)));
  EXPECT_EQ(RemoveOverlappedItems(items), (100 - 20) + (100 - 25));
  EXPECT_EQ(BoxesOf(items), (std::vector{boxes[1], boxes[2], boxes[3]}));
}

}  // namespace
}  // namespace vesparol::imagelib
