/*
 * Tests three steps that make or clean label maps for the film search: marking the gray levels in
 * a range, removing thin lines from a whole-bed map, and finding the windows of a holder. The
 * inputs are small drawn or filled maps, and the results are compared as pictures, level by level
 * or by their number of foreground pixels.
 */
#include "imagelib/finders/film/core/film_maps.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/painting.h"
#include "support/drawn_map.h"

namespace vesparol::imagelib {
namespace {

using test::BoxShape;
using test::Draw;
using test::Picture;
using test::Rows;

TEST(FilmMaps, LevelRangeIsHalfOpen) {
  EXPECT_EQ(Rows(MapOfLevels(Draw({"3456789"}), {5, 8})), Picture{"..###.."});
}

// Every level against ranges that start and end anywhere, outside the levels of a byte as well.
TEST(FilmMaps, EveryLevelIsInTheRangeExactlyAsItsPlainTestSays) {
  ByteMap gray({256, 1});
  for (int level = 0; level < 256; ++level) gray.At(level, 0) = static_cast<std::uint8_t>(level);
  // Cut to a byte, -1 would turn into 255 and 256 into 0, yet a range that ends at 256 must still
  // hold level 255. Where the start is not below the end, the range is empty.
  const int limits[] = {-300, -1, 0, 1, 2, 127, 128, 200, 254, 255, 256, 257, 1000};
  for (const int start : limits) {
    for (const int end : limits) {
      SCOPED_TRACE(testing::Message() << "levels " << start << " to " << end);
      const LabelMap map = MapOfLevels(gray, {start, end});
      for (int level = 0; level < 256; ++level) {
        const bool inRange = level >= start && level < end;
        ASSERT_EQ(map.At(level, 0), inRange ? kLabelForeground : kLabelBackground) << level;
      }
    }
  }
}

TEST(FilmMaps, ThinLinesGoOnlyFromFortySquareInchesUp) {
  const auto remaining = [](int width) {
    LabelMap map({width, 100});
    FillRunShape(map, BoxShape({40, 44, 40, 60}).m_runs);
    FillRunShape(map, BoxShape({80, 85, 40, 60}).m_runs);
    CleanWholeBedMap(map, 20);
    return CountForeground(map);
  };
  EXPECT_EQ(remaining(160), 5 * 20);
  EXPECT_EQ(remaining(159), 4 * 20 + 5 * 20);
}

// The speck in the second window is dark, though the holder's map has lost it.
TEST(FilmMaps, WindowsAreTheHolesAndBaysOfTheHolderThatAreNotDark) {
  // Columns 4 and 5 are open from the top edge to the bottom and are not part of a window, while
  // columns 1 to 3 have holder above and below them. Column 11 lies outside the holder.
  const LabelMap holder = Draw({"####..#####.",  //
                                "#.....#...#.",  //
                                "#.....#...#.",  //
                                "####..#####."});
  LabelMap dark = holder;
  dark.At(8, 1) = kLabelForeground;
  EXPECT_EQ(Rows(MapOfWindows(holder, dark).value()), (Picture{"............",  //
                                                               ".###...#.#..",  //
                                                               ".###...###..",  //
                                                               "............"}));
}

}  // namespace
}  // namespace vesparol::imagelib
