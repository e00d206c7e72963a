// At 75 dpi a band is medium from 5 pixels and deep from 15.

#include "regiontoolkit/border_bands.h"

#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

constexpr int kPageSide = 400;
constexpr Size kPage{kPageSide, kPageSide};

// Both the map to be treated and the map expected afterwards are built here, so the tests compare
// whole maps and notice any stray change.
LabelMap MapWith(Size size, const std::vector<Box>& boxes) {
  LabelMap map(size);
  for (const Box& box : boxes) FillRunShape(map, BoxShape(box).m_runs);
  return map;
}

// A stretch of foreground along one side of the page. `lines` are rows on the left and right sides
// and columns at the top and bottom; `depth` counts pixels inwards from the edge.
struct Band {
  Range lines;
  int depth;
  bool stays;
};

Box BoxOf(const Band& band, BorderSides side) {
  // A depth of 20 covers columns 0 to 19 on the left and 380 to 399 on the right.
  const int start = side.left || side.top ? 0 : kPageSide - band.depth;
  if (side.left || side.right) return {start, start + band.depth, band.lines.start, band.lines.end};
  return {band.lines.start, band.lines.end, start, start + band.depth};
}

TEST(BorderBands, DepthLengthAndNeighboursDecideOnEverySide) {
  constexpr bool kStays = true;
  constexpr bool kGoes = false;
  // A medium band at a corner stays only if it is 15 to 75 lines long: {0, 14} has 14 and goes,
  // {325, 400} has 75 and stays, {324, 400} has 76 and goes. Clear of both corners, even {1, 399}
  // stays.
  const struct {
    const char* name;
    // Adjoining medium and deep bands form one group, and a group at a corner puts its medium
    // parts to the test wherever they lie. So {40, 50}, only 10 long, goes although it is far from
    // the corner itself. Between two deep bands even 20 lines go. A single shallow line, as at 40
    // in the last case, ends the group.
    std::vector<Band> bands;
  } cases[] = {
      {"shallow", {{{100, 140}, 4, kGoes}}},
      {"medium, clear of the corners", {{{1, 399}, 5, kStays}}},
      {"medium, along the whole side", {{{0, 400}, 14, kGoes}}},
      {"deep", {{{0, 400}, 15, kStays}}},
      {"too short at a corner", {{{0, 14}, 10, kGoes}}},
      {"just long enough", {{{0, 15}, 10, kStays}}},
      {"just short enough", {{{325, 400}, 10, kStays}}},
      {"too long at a corner", {{{324, 400}, 10, kGoes}}},
      {"between deep bands",
       {{{0, 40}, 20, kStays}, {{40, 60}, 10, kGoes}, {{60, 100}, 20, kStays}}},
      {"the same, clear of the corners",
       {{{1, 40}, 20, kStays}, {{40, 60}, 10, kStays}, {{60, 100}, 20, kStays}}},
      {"either end of a group",
       {{{0, 20}, 10, kStays}, {{20, 40}, 20, kStays}, {{40, 50}, 10, kGoes}}},
      {"the inner end of a group", {{{0, 40}, 20, kStays}, {{40, 60}, 10, kStays}}},
      {"cut off from the corner",
       {{{0, 40}, 20, kStays}, {{40, 41}, 4, kGoes}, {{41, 200}, 10, kStays}}},
  };
  const BorderSides sides[] = {{.left = true}, {.right = true}, {.top = true}, {.bottom = true}};
  for (const auto& c : cases) {
    for (const BorderSides& side : sides) {
      std::vector<Box> all;
      std::vector<Box> staying;
      for (const Band& band : c.bands) {
        all.push_back(BoxOf(band, side));
        if (band.stays) staying.push_back(all.back());
      }
      LabelMap map = MapWith(kPage, all);
      // Only the side under test is passed, because a band that starts at a corner also lies on
      // the neighbouring side and would be judged there too.
      RemoveBorderBandsAt(map, 75, side);
      // `side` refers into `sides`, so the difference is its index: 0 left, 1 right, 2 top, 3
      // bottom.
      EXPECT_TRUE(map == MapWith(kPage, staying)) << c.name << ", side " << &side - sides;
    }
  }
}

TEST(BorderBands, OnlyTheChosenSidesAndOnlyTheBandItselfAreCleared) {
  const Box left{0, 3, 100, 200};
  const Box right{397, 400, 100, 200};
  const Box top{100, 200, 0, 3};
  const Box bottom{100, 200, 397, 400};
  // Column 3 stays blank between this box and `left`, which keeps it out of the left band.
  const Box justInside{4, 8, 100, 200};
  LabelMap map = MapWith(kPage, {left, right, top, bottom, justInside});
  LabelMap whole = map;

  RemoveBorderBandsAt(map, 75, {.left = true, .bottom = true});
  EXPECT_TRUE(map == MapWith(kPage, {right, top, justInside}));
  RemoveBorderBands(whole, 75);
  EXPECT_TRUE(whole == MapWith(kPage, {justInside}));
}

// The left side's shallow rows cut the first columns from 20 pixels to 5. Had the top been judged
// after that, it would be one long medium stretch, and go.
TEST(BorderBands, EverySideIsJudgedOnTheMapAsItCame) {
  const Box topBand{0, 78, 0, 5};  // 74 medium columns after 4 deep ones.
  // This box takes columns 0 to 3 down to row 19, so they are 20 deep seen from the top, while its
  // own rows are only 4 deep seen from the left.
  LabelMap map = MapWith(kPage, {topBand, {0, 4, 5, 20}});
  RemoveBorderBands(map, 75);
  // The 74 medium columns are within the 75 allowed at a corner; all 78 would not be.
  EXPECT_TRUE(map == MapWith(kPage, {topBand}));
}

TEST(BorderBands, TheDeepLimitFollowsTheResolutionAndShrinksOnSmallMaps) {
  // The expected limits fit a fifth of an inch, rounded: 72 gives 14.4 and so 14, 72.5 gives 14.5
  // and so 15. A twentieth of the shorter side caps it, so a map 100 wide has 5 in place of 15.
  const struct {
    Size size;
    double pixelsPerInch;
    int deep;
  } cases[] = {
      {{600, 825}, 72, 14}, {{600, 825}, 72.5, 15}, {{600, 825}, 150, 30},
      {{100, 825}, 75, 5},  {{600, 200}, 75, 10},   {{60, 825}, 75, 3},
  };
  for (const auto& c : cases) {
    for (const int depth : {c.deep - 1, c.deep}) {
      // The band runs from corner to corner, so one pixel short of deep it is too long to stay as
      // a medium one.
      LabelMap map = MapWith(c.size, {{0, depth, 0, c.size.height}});
      RemoveBorderBands(map, c.pixelsPerInch);
      EXPECT_EQ(CountForeground(map), depth == c.deep ? depth * c.size.height : 0)
          << c.size.width << " wide at " << c.pixelsPerInch << ", depth " << depth;
    }
  }
}

TEST(BorderBands, NothingHappensWithoutAResolutionOrOnATinyMap) {
  const struct {
    Size size;
    double pixelsPerInch;
  } cases[] = {{kPage, 0}, {kPage, -75}, {{1, 1}, 75}, {{9, 1000}, 75}, {{0, 10}, 75}};
  for (const auto& c : cases) {
    // A band one pixel deep is shallow and would go from kPage at 75 dpi, so any treatment of
    // these maps would show.
    const LabelMap before = MapWith(c.size, {{0, 1, 0, c.size.height}});
    LabelMap map = before;
    RemoveBorderBands(map, c.pixelsPerInch);
    EXPECT_TRUE(map == before) << c.size.width << " wide at " << c.pixelsPerInch;
  }
}

TEST(BorderBands, ABoxIsOnEachSideOfTheImageItReaches) {
  // Width and height differ, so that taking one for the other shows.
  constexpr Size kWide{300, 200};
  const struct {
    Box box;
    BorderSides sides;
  } cases[] = {
      {{0, 300, 0, 200}, {.left = true, .right = true, .top = true, .bottom = true}},
      {{0, 10, 190, 200}, {.left = true, .bottom = true}},
      {{290, 300, 0, 10}, {.right = true, .top = true}},
      {{1, 299, 1, 199}, {}},
      // A box as far down as the image is wide is not at its bottom.
      {{10, 20, 190, 300}, {}},
  };
  for (const auto& c : cases) {
    const BorderSides sides = SidesOnImageBorder(c.box, kWide);
    EXPECT_EQ(sides.left, c.sides.left) << c.box.x0 << "," << c.box.y0;
    EXPECT_EQ(sides.right, c.sides.right) << c.box.x0 << "," << c.box.y0;
    EXPECT_EQ(sides.top, c.sides.top) << c.box.x0 << "," << c.box.y0;
    EXPECT_EQ(sides.bottom, c.sides.bottom) << c.box.x0 << "," << c.box.y0;
  }
}

}  // namespace
}  // namespace vesparol::test
