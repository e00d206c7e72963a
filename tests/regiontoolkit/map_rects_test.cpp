/*
 * Checks the routines that count, clear, replace, expand, crop, paste and mask labels in a map,
 * mainly where a box leaves it. Small maps are drawn as text and the result is compared as rows:
 * '#' is foreground, 'o' current, 'x' the mark, '.' background and a digit its own value. Boxes
 * are {x0, x1, y0, y1} in image coordinates, with the ends excluded. The last test compares
 * masking with a plain loop on random input instead.
 */
#include "regiontoolkit/map_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "support/drawn_map.h"

namespace vesparol::test {
namespace {

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

TEST(MapRects, RectanglesAreClippedToTheMap) {
  // {1, 3, 0, 1} covers columns 1 and 2 of row 0, one foreground and one current: the count is 1,
  // clearing empties both, replacing changes only column 1. The width from kMin to kMax overflows
  // int, so a box has to be clipped before it is measured. The last box has x1 below x0 and counts
  // as empty.
  const struct {
    Box rect;
    int foreground;
    Picture cleared;
    Picture replaced;
  } cases[] = {
      {{1, 3, 0, 1}, 1, {"#..#", "##o#"}, {"#xo#", "##o#"}},
      {{-5, 1, -5, 1}, 1, {".#o#", "##o#"}, {"x#o#", "##o#"}},
      {{2, 9, 1, 9}, 1, {"##o#", "##.."}, {"##o#", "##ox"}},
      {{kMin, kMax, kMin, kMax}, 6, {"....", "...."}, {"xxox", "xxox"}},
      {{6, 9, 0, 2}, 0, {"##o#", "##o#"}, {"##o#", "##o#"}},
      {{3, 1, 0, 2}, 0, {"##o#", "##o#"}, {"##o#", "##o#"}},
  };
  const LabelMap map = Draw({"##o#", "##o#"});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rect));
    EXPECT_EQ(CountForegroundInRect(map, c.rect), c.foreground);

    LabelMap cleared = map;
    ClearRect(cleared, c.rect);
    EXPECT_EQ(Rows(cleared), c.cleared);

    LabelMap replaced = map;
    ReplaceValueInRect(replaced, c.rect, kLabelForeground, kLabelMark);
    EXPECT_EQ(Rows(replaced), c.replaced);
  }
}

TEST(MapRects, WholeMapRoutinesTellTheLabelsApart) {
  LabelMap map = Draw({"#o.", "ox#"});
  EXPECT_EQ(CountForeground(map), 2);
  ReplaceValue(map, kLabelCurrent, kLabelForeground);
  EXPECT_EQ(Rows(map), (Picture{"##.", "#x#"}));
  ClearMap(map);
  EXPECT_EQ(Rows(map), (Picture{"...", "..."}));
}

TEST(MapRects, TwoMapsAreWorkedOnWhereBothExist) {
  LabelMap wide = Draw({"##o##",  //
                        "#.###"});
  LabelMap tall = Draw({"##x",  //
                        "##o",  //
                        "###"});
  // The maps share 3 columns and 2 rows. Both are foreground at (0, 0), (1, 0) and (0, 1); from
  // column 1 on only (1, 0) is left.
  EXPECT_EQ(CountCommonForeground(wide, tall, {0, 9, 0, 9}), 3);
  EXPECT_EQ(CountCommonForeground(wide, tall, {1, 9, 0, 9}), 1);

  // (1, 0) and (2, 1) are foreground in `wide` and become background in both maps, although `tall`
  // holds current at (2, 1). (1, 1) is foreground in `tall` alone and stays.
  ClearRectInTwoMaps(wide, tall, {1, 9, 0, 9});
  EXPECT_EQ(Rows(wide), (Picture{"#.o##", "#..##"}));
  EXPECT_EQ(Rows(tall), (Picture{"#.x", "##.", "###"}));
}

TEST(MapRects, ForegroundCellsPaintTheirBlocksAsFarAsTheMapGoes) {
  const LabelMap cells = Draw({"#o##",  //
                               ".#.#",  //
                               "####"});
  LabelMap pixels = Draw({".......", "....x..", "x......"});
  ExpandCellMap(pixels, cells, {0, 2});
  EXPECT_EQ(CountForeground(pixels), 0);

  // Cell (2, 0) starts at column 6 and is cut to one pixel; cell (3, 0) would start at column 9
  // and is dropped. Cells of other labels write nothing, so the marks survive.
  ExpandCellMap(pixels, cells, {3, 2});
  EXPECT_EQ(Rows(pixels), (Picture{"###...#",  //
                                   "###.x.#",  //
                                   "x..###."}));
}

TEST(MapRects, ACropThatLeavesTheMapStartsAtTheWindowsCorner) {
  const ByteMap map = Draw({"456", "789"});
  const Window inside = CropMap(map, {1, 3, 1, 2});
  EXPECT_EQ(Rows(inside), Picture{"89"});
  EXPECT_EQ(inside.BoxInImage(), (Box{1, 3, 1, 2}));

  EXPECT_EQ(Rows(CropMap(map, {2, 4, 1, 3})), (Picture{"9.", ".."}));
  // Map pixel (0, 0) lands in the window's corner, not at (1, 1) where the box would place it.
  EXPECT_EQ(Rows(CropMap(map, {-1, 2, -1, 1})), (Picture{"45.", "..."}));
  EXPECT_EQ(Rows(CropMap(map, {5, 7, 0, 1})), Picture{".."});
  EXPECT_TRUE(CropMap(map, {2, 1, 0, 2}).IsEmpty());
}

TEST(MapRects, OnlyAWindowWhollyInsideTheMapIsPasted) {
  const auto paste = [](const Box& box) {
    LabelMap map = Draw({"###", "###"});
    Window window(box, map.Extent(), kLabelMark);
    window.At(0, 0) = kLabelForeground;
    PasteWindowAsBackground(map, window, kLabelMark);
    return Rows(map);
  };
  EXPECT_EQ(paste({1, 3, 0, 2}), (Picture{"##.", "#.."}));
  // Each box leaves the map by one pixel on one side, and not even the part inside is pasted.
  for (const Box& box : {Box{-1, 2, 0, 2}, Box{1, 4, 0, 2}, Box{1, 3, -1, 2}, Box{1, 3, 0, 3}}) {
    EXPECT_EQ(paste(box), (Picture{"###", "###"})) << testing::PrintToString(box);
  }
}

TEST(MapRects, MaskingRelabelsWhatDiffersFromTheReference) {
  const LabelMap map = Draw({"5445", "4545"});
  const auto mask = [&](const Box& box) {
    Window window(box, map.Extent(), kLabelForeground);
    // Background is never relabelled: in the first case this pixel lies over a 5, which differs
    // from 4, and still stays '.'.
    window.At(2, 0) = kLabelBackground;
    MaskWindowByMap(window, map, 4, kLabelMark);
    return Rows(window);
  };
  EXPECT_EQ(mask({1, 4, 0, 2}), (Picture{"##.", "x#x"}));
  EXPECT_EQ(mask({-1, 2, 0, 2}), (Picture{"#x.", "##x"}));  // Clipped.
  EXPECT_EQ(mask({2, 5, 0, 2}), (Picture{"##.", "###"}));   // Refused.
}

// The plain form of MaskWindowByMap, one byte at a time through image coordinates.
void PlainMaskWindowByMap(Window& window, const LabelMap& map, Label reference, Label value) {
  // The two sides differ on purpose: a window past the right or bottom is left whole, one past the
  // left or top is clipped by the loops below.
  if (window.OverhangsRightOrBottom()) return;
  const Box box = window.BoxInImage();
  for (int y = std::max(box.y0, 0); y < std::min(box.y1, map.Height()); ++y) {
    for (int x = std::max(box.x0, 0); x < std::min(box.x1, map.Width()); ++x) {
      if (window.AtImage(x, y) != kLabelBackground && map.At(x, y) != reference) {
        window.AtImage(x, y) = value;
      }
    }
  }
}

TEST(MapRects, MaskingMatchesThePlainFormOnRandomMapsAndWindows) {
  std::mt19937 random(20261229);
  std::uniform_int_distribution<int> size(1, 70);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> few(0, 3);
  for (int trial = 0; trial < 600; ++trial) {
    // Maps of a few labels, so that runs of background and of the reference occur, or of any byte.
    const bool anyByte = trial % 2 == 0;
    const auto label = [&] { return static_cast<Label>(anyByte ? byte(random) : few(random)); };
    LabelMap map({size(random), size(random)});
    for (int y = 0; y < map.Height(); ++y) {
      for (int x = 0; x < map.Width(); ++x) map.At(x, y) = label();
    }
    // Starts reach from 20 before the map to 3 past its size, so windows also miss the map
    // entirely or get refused.
    std::uniform_int_distribution<int> across(-20, map.Width() + 3);
    std::uniform_int_distribution<int> down(-20, map.Height() + 3);
    const int x0 = across(random);
    const int y0 = down(random);
    const Box box{x0, x0 + size(random), y0, y0 + size(random)};
    Window fast(box, map.Extent());
    for (int y = 0; y < fast.Height(); ++y) {
      for (int x = 0; x < fast.Width(); ++x) fast.At(x, y) = label();
    }
    // Copied before masking, so both forms start from the same bytes.
    Window plain = fast;
    const Label reference = label();
    const Label value = label();
    MaskWindowByMap(fast, map, reference, value);
    PlainMaskWindowByMap(plain, map, reference, value);
    ASSERT_TRUE(std::ranges::equal(fast.Bytes(), plain.Bytes()))
        << testing::PrintToString(box) << " on " << map.Width() << "x" << map.Height();
  }
}

}  // namespace
}  // namespace vesparol::test
