#include "zoning/blobs/level_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "support/noise.h"
#include "zoning/blobs/level_page.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

LevelHistogram Histogram(std::initializer_list<std::pair<int, std::int64_t>> bins) {
  LevelHistogram histogram{};
  for (const auto& [level, count] : bins) histogram[level] = count;
  return histogram;
}

// ---- Counting a row.

// Long runs of one code, level codes, 0 and bytes that are no level's, with single odd bytes;
// random rows, in the map and out, and random stretches, some past either end.
TEST(LevelContrast, ARowCountsAsEachPixelByItself) {
  vesparol::test::Noise noise(29);
  const auto randomCode = [&] {
    const int kind = noise.Between(0, 9);
    if (kind == 0) return std::uint8_t{0};
    if (kind == 1) return static_cast<std::uint8_t>(noise.Between(0, 255));
    return static_cast<std::uint8_t>(256 >> noise.Between(1, kLevelCount));
  };
  for (int trial = 0; trial < 200; ++trial) {
    ByteMap map({noise.Between(1, 70), noise.Between(1, 3)});
    for (int y = 0; y < map.Height(); ++y) {
      for (int x = 0; x < map.Width();) {
        const int end = std::min(map.Width(), x + noise.Between(1, 40));
        const std::uint8_t code = randomCode();
        for (; x < end; ++x) map.At(x, y) = noise.Chance(5) ? randomCode() : code;
      }
    }
    const int y = noise.Between(-1, map.Height());
    const int start = noise.Between(-5, map.Width() + 5);
    const Range columns{start, noise.Between(start, map.Width() + 5)};
    LevelHistogram plain{};
    for (int x = std::max(columns.start, 0); y >= 0 && y < map.Height() && x < columns.end; ++x) {
      if (x >= map.Width()) break;
      for (int level = 0; level < kLevelBinCount; ++level) {
        if (map.At(x, y) == (level == 0 ? 0 : 256 >> level)) ++plain[level];
      }
    }
    LevelHistogram fast{};
    CountRowLevels(fast, map, y, columns);
    ASSERT_EQ(fast, plain) << "trial " << trial;
  }
}

// ---- The bands.

// A 6 x 6 blob at (2, 2) whose outermost ring is level 8 and whose inside is level 2. Rows count
// both ends, columns only those more than a band width from the box's sides.
TEST(LevelContrast, InnerBandsCountRowEndsAndInnerColumnEnds) {
  LevelPage page({10, 10});
  const Box box{2, 8, 2, 8};
  page.Paint(box, 8);
  page.Paint({3, 7, 3, 7}, 2);
  const BlobRecord blob = BoxBlob(box, 8);
  const RunShape rows = ScanConvertPolygon(blob.m_outline, 10);
  const RunShape columns = ScanConvertColumns(blob.m_outline, 10);

  struct Case {
    int bandWidth;
    LevelHistogram expected;
  };
  // Width 1: 6 rows of 2 and 4 columns of 2, all on the ring. Width 2: rows give 16 of the ring
  // and 8 of the inside, the 2 inner columns 4 and 4.
  const Case cases[] = {{1, Histogram({{8, 20}})}, {2, Histogram({{8, 20}, {2, 12}})}};
  for (const Case& c : cases) {
    EXPECT_EQ(InnerBandLevelHistogram(rows, columns, box, page.state.m_levelMap, kLevelBinCount,
                                      c.bandWidth),
              c.expected)
        << c.bandWidth;
  }
  EXPECT_EQ(InnerBandLevelHistogram(rows, columns, box, page.state.m_levelMap, 8, 1),
            LevelHistogram{});
}

// Left of the blob lies a column of level 3; the bands outside are clipped to the image.
TEST(LevelContrast, OuterBandsLieOutsideEveryRowAndColumn) {
  LevelPage page({10, 10});
  const Box box{2, 8, 2, 8};
  page.Paint({1, 2, 0, 10}, 3);
  const BlobRecord blob = BoxBlob(box, 8);
  const RunShape rows = ScanConvertPolygon(blob.m_outline, 10);
  const RunShape columns = ScanConvertColumns(blob.m_outline, 10);

  // Width 1: the rows give x = 1 (level 3) and x = 8, 6 each; the columns y = 1 and y = 8.
  EXPECT_EQ(OuterBandLevelHistogram(rows, columns, page.state.m_levelMap, kLevelBinCount, 1),
            Histogram({{0, 18}, {3, 6}}));
  // Width 2: the rows give x = 0, 1 and 8, 9; the columns 2 above and 2 below.
  EXPECT_EQ(OuterBandLevelHistogram(rows, columns, page.state.m_levelMap, kLevelBinCount, 2),
            Histogram({{0, 42}, {3, 6}}));
}

// A 20 x 20 panel of level 8 on the lightest level, with bands of 5, 10 and 15 pixels. A halo two
// pixels wide of level 5 fills the narrowest band, but the ring beyond it is clean.
TEST(LevelContrast, ACleanRingInsideAHaloGivesAFullInnerShare) {
  LevelPage page({40, 40});
  const Box box{10, 30, 10, 30};
  page.Paint(box, 5);
  page.Paint({12, 28, 12, 28}, 8);
  BlobRecord blob = BoxBlob(box, 8);
  page.state.m_grid.m_cellWidth = 2;
  page.state.m_grid.m_cellHeight = 2;  // Band step 2, so the first band is all halo.

  const std::optional<BorderContrast> contrast =
      MeasureBlobBorderContrast(blob, page.state.m_levelMap, kLevelCount, page.state.m_grid);
  ASSERT_TRUE(contrast);
  EXPECT_EQ(contrast->innerShare, 1.0);
  EXPECT_EQ(contrast->outerShare, 1.0);
  EXPECT_EQ(contrast->runComplexity, 1.0);
  EXPECT_FALSE(blob.m_runs.IsEmpty());  // Kept in the blob.
}

// A U: rows 0 and 1 hold two runs each, so 12 row bounds and 12 column bounds over a box of
// 6 + 4: 24 / 20.
TEST(LevelContrast, RunComplexityCountsTheBoundsOfRaggedBlobs) {
  const LabelMap drawn = test::Draw({"##..##",  //
                                     "##..##",  //
                                     "######",  //
                                     "######"});
  LevelPage page({6, 4});
  BlobRecord blob = BoxBlob({0, 6, 0, 4}, 8);
  blob.m_outline = TraceOutline(drawn).value();

  const std::optional<BorderContrast> contrast =
      MeasureBlobBorderContrast(blob, page.state.m_levelMap, kLevelCount, page.state.m_grid);
  ASSERT_TRUE(contrast);
  EXPECT_DOUBLE_EQ(contrast->runComplexity, 1.2);
}

TEST(LevelContrast, AnOutlineThatCrossesNoRowIsNoMeasure) {
  LevelPage page({10, 10});
  BlobRecord blob = BoxBlob({2, 8, 2, 8}, 8);
  blob.m_outline = {{2, 3}, {8, 3}, {2, 3}};
  EXPECT_FALSE(
      MeasureBlobBorderContrast(blob, page.state.m_levelMap, kLevelCount, page.state.m_grid));
  EXPECT_FALSE(MeasureBlobOwnLevelShare(blob, page.state.m_levelMap, kLevelCount));
}

// ---- The shares over row spans: the U's gap of level 3 counts, 4 of its 24 span pixels.
TEST(LevelContrast, LevelSharesCountTheGapsBetweenRuns) {
  const LabelMap drawn = test::Draw({"##..##",  //
                                     "##..##",  //
                                     "######",  //
                                     "######"});
  LevelPage page({6, 4});
  page.Paint({0, 6, 0, 4}, 8);
  page.Paint({2, 4, 0, 2}, 3);
  BlobRecord blob = BoxBlob({0, 6, 0, 4}, 8);
  blob.m_outline = TraceOutline(drawn).value();
  const ByteMap& map = page.state.m_levelMap;

  EXPECT_DOUBLE_EQ(MeasureBlobOwnLevelShare(blob, map, kLevelCount).value(), 20.0 / 24);
  EXPECT_DOUBLE_EQ(MeasureBlobLevelShare(blob, map, kLevelCount, 3, 8).value(), 1.0);
  EXPECT_DOUBLE_EQ(MeasureBlobLevelShare(blob, map, kLevelCount, 0, 3).value(), 4.0 / 24);
  EXPECT_EQ(MeasureBlobOwnLevelShare(blob, map, 7).value(), 0.0);
  EXPECT_EQ(MeasureBlobLevelShare(blob, map, kLevelCount, 9, 3).value(), 0.0);
}

}  // namespace
}  // namespace vesparol::zoning
