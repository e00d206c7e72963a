/*
 * Checks what is counted when a shape made of runs is laid over a label map that it overhangs. The
 * hand-drawn cases share one fixture, a map of 4 by 3 pixels under a larger shape, so their
 * expected numbers can be read off the drawing. Counting by level is also compared with a plain
 * pixel loop on random planes, where stretches of equal levels and the runs over them begin and
 * end independently of each other.
 */
#include "regiontoolkit/shape_counts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::test {
namespace {

class ShapeCounts : public testing::Test {
 protected:
  LabelMap m_map = Draw({"#.o#",  //
                         "##.#",  //
                         "o.##"});

  // Leaves the map on every side. Inside, it covers "#.o", "#" and "#", and "o.##".
  RunShape m_shape = DrawRuns({"..####...",  //
                               "#.####...",  //
                               "....#.#.#",  //
                               "...######",  //
                               "...####.."},
                              {-3, -1});
};

TEST_F(ShapeCounts, CountOnlyWhatLiesInsideTheMapAndTheRows) {
  // Nine pixels of the shape lie inside the map: five foreground, two background and two current.
  // The count of the others takes both of the last kinds, giving 4, while the share leaves out
  // background alone, giving 7 / 9. Rows -9 to 1 leave just "#.o", hence 1, 2 and 2 / 3. Rows from
  // 3 on lie below the map, and the share of no pixels is 0, not NaN.
  const struct {
    Range rows;
    int foreground;
    int other;
    double notBackground;
  } cases[] = {
      {kAllRows, 5, 4, 7.0 / 9},
      {{-9, 1}, 1, 2, 2.0 / 3},
      {{1, 2}, 2, 0, 1.0},
      {{3, 9}, 0, 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.rows));
    EXPECT_EQ(CountRunShapeForeground(m_map, m_shape, c.rows), c.foreground);
    EXPECT_EQ(CountRunShapeNonForeground(m_map, m_shape, c.rows), c.other);
    EXPECT_DOUBLE_EQ(RunShapeShareNotBackground(m_map, m_shape, c.rows), c.notBackground);
  }
  EXPECT_EQ(CountRunShapeLevels(m_map, m_shape), (LevelCounts{2, 5, 2}));
}

// The box selects rows but does not narrow the columns: {3, 4, 1, 3} begins at column 3, yet the
// "o" at column 0 of row 2 is counted. A box that passes the map by one on any side gives 0
// instead of a clipped count.
TEST_F(ShapeCounts, AValueIsCountedOnTheRowsOfABoxThatLiesInsideTheMap) {
  EXPECT_EQ(CountRunShapeValue(m_map, {m_shape, {0, 4, 0, 3}}, kLabelCurrent), 2);
  EXPECT_EQ(CountRunShapeValue(m_map, {m_shape, {3, 4, 1, 3}}, kLabelCurrent), 1);
  for (const Box& box : {Box{-1, 4, 0, 3}, Box{0, 5, 0, 3}, Box{0, 4, -1, 3}, Box{0, 4, 0, 4}}) {
    EXPECT_EQ(CountRunShapeValue(m_map, {m_shape, box}, kLabelCurrent), 0);
  }
}

TEST_F(ShapeCounts, TheSetCodeIsFoundOnlyUnderTheShape) {
  // On row 1 the shape covers columns 1 and 3 of the map, so a code at column 0 goes unseen
  // although the shape has runs on that row.
  m_map.At(0, 1) = kSetCode;
  EXPECT_FALSE(RunShapeHasSetCode(m_map, m_shape));
  m_map.At(1, 1) = kSetCode;
  EXPECT_TRUE(RunShapeHasSetCode(m_map, m_shape));
}

TEST_F(ShapeCounts, AHitLiesInTheShapeItsBoxTheWindowAndTheImage) {
  // Each call builds a new window holding a single foreground pixel, so a hit can come from that
  // pixel alone.
  const auto hits = [&](Point pixel, const Box& shapeBox) {
    Window window({-1, 5, 1, 4}, m_map.Extent(), kLabelCurrent);
    window.AtImage(pixel.x, pixel.y) = kLabelForeground;
    return RunShapeHitsWindow(window, {m_shape, shapeBox});
  };
  const Box whole{-3, 6, -1, 4};
  EXPECT_TRUE(hits({1, 1}, whole));
  EXPECT_TRUE(hits({3, 2}, whole));
  EXPECT_FALSE(hits({2, 1}, whole));
  EXPECT_FALSE(hits({3, 2}, {0, 3, 0, 3}));
  // Column 4 here and row 3 in the next case are inside the shape, the box and the window; the
  // image of 4 by 3 is what rules them out.
  EXPECT_FALSE(hits({4, 2}, whole));
  EXPECT_FALSE(hits({1, 3}, whole));
}

// The plain form of CountRunShapeLevels: every pixel of every run, clipped to the plane.
LevelCounts PlainCountRunShapeLevels(const ByteMap& plane, const RunShape& shape) {
  LevelCounts counts{};
  for (int y = std::max(shape.Rows().start, 0); y < std::min(shape.Rows().end, plane.Height());
       ++y) {
    for (const Range run : shape.Row(y)) {
      for (int x = std::max(run.start, 0); x < std::min(run.end, plane.Width()); ++x) {
        ++counts[plane.At(x, y)];
      }
    }
  }
  return counts;
}

// Stretches of one level, long and short, with noise between them, so that blocks of sixteen
// equal levels start and end anywhere in a run; any byte may occur.
ByteMap LevelStretches(Noise& noise, Size size) {
  ByteMap plane(size);
  std::uint8_t level = 0;
  int left = 0;
  for (std::uint8_t& sample : plane.Bytes()) {
    // A new level is drawn when the count has run down, and the sample at hand takes it too, so a
    // stretch is left + 1 samples long.
    if (left-- == 0) {
      level = static_cast<std::uint8_t>(noise.Between(0, 255));
      left = noise.Chance(30) ? 0 : noise.Between(1, 70);
    }
    sample = level;
  }
  return plane;
}

// Runs that may start left of the plane and end right of it, on rows above and below it too.
RunShape RandomRuns(Noise& noise, Size size) {
  RunShape shape;
  // The lower limit is drawn again for each row, so the shape may stop above, at or below the last
  // row of the plane.
  for (int y = noise.Between(-3, 2); y < size.height + noise.Between(-2, 3); ++y) {
    int x = noise.Between(-40, 10);
    while (x < size.width + 10 && noise.Chance(70)) {
      const int end = x + noise.Between(0, 60);
      shape.AppendRun(y, {x, end});
      x = end + noise.Between(0, 9);
    }
  }
  return shape;
}

TEST(ShapeLevels, CountsMatchThePlainFormOnRandomPlanesAndShapes) {
  Noise noise(20261229);
  for (int trial = 0; trial < 400; ++trial) {
    const Size size{noise.Between(1, 90), noise.Between(1, 30)};
    const ByteMap plane = LevelStretches(noise, size);
    const RunShape shape = RandomRuns(noise, size);
    ASSERT_EQ(CountRunShapeLevels(plane, shape), PlainCountRunShapeLevels(plane, shape))
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::test
