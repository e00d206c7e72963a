#include "zoning/blobs/level_contrast.h"

#include <gtest/gtest.h>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// The extraction's level map holds 0 for the lightest band and 256 >> k for level k.
std::uint8_t Code(int level) { return level == 0 ? 0 : static_cast<std::uint8_t>(256 >> level); }

// A page at 75 dpi with cells of 5 pixels, so bands step by 5; every pixel of the lightest level.
struct Page {
  explicit Page(Size size) {
    state.m_levelMap = ByteMap(size, Code(0));
    state.m_gray = ByteMap(size, 255);
    state.m_levelCount = kLevelCount;
    state.m_resolution = {75, 75};
    state.m_grid.m_cellWidth = 5;
    state.m_grid.m_cellHeight = 5;
  }

  void Paint(const Box& box, int level) {
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = Code(level);
    }
  }

  int Add(const BlobRecord& blob) {
    state.m_blobs.push_back(blob);
    return static_cast<int>(state.m_blobs.size()) - 1;
  }

  std::vector<bool> Marks() {
    LevelContrastMarks result = MarkBlobsByLevelContrast(state);
    EXPECT_EQ(result.status, ZS_OK);
    return result.marks;
  }

  ZoningState state;
};

LevelHistogram Histogram(std::initializer_list<std::pair<int, std::int64_t>> bins) {
  LevelHistogram histogram{};
  for (const auto& [level, count] : bins) histogram[level] = count;
  return histogram;
}

// ---- The bands.

// A 6 x 6 blob at (2, 2) whose outermost ring is level 8 and whose inside is level 2. Rows count
// both ends, columns only those more than a band width from the box's sides.
TEST(LevelContrast, InnerBandsCountRowEndsAndInnerColumnEnds) {
  Page page({10, 10});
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
  Page page({10, 10});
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
  Page page({40, 40});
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
  Page page({6, 4});
  BlobRecord blob = BoxBlob({0, 6, 0, 4}, 8);
  blob.m_outline = TraceOutline(drawn).value();

  const std::optional<BorderContrast> contrast =
      MeasureBlobBorderContrast(blob, page.state.m_levelMap, kLevelCount, page.state.m_grid);
  ASSERT_TRUE(contrast);
  EXPECT_DOUBLE_EQ(contrast->runComplexity, 1.2);
}

TEST(LevelContrast, AnOutlineThatCrossesNoRowIsNoMeasure) {
  Page page({10, 10});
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
  Page page({6, 4});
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

// ---- The marking.

// Of blobs that cover the image, the fuller one is the page; on a tie the first. Neither has a
// pixel of its level anywhere, so the other stays unmarked.
TEST(LevelContrast, OfWholeImageBlobsTheFullestIsMarked) {
  struct Case {
    double firstFill;
    double secondFill;
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {0.9, 0.95, {false, true}}, {0.95, 0.9, {true, false}}, {0.9, 0.9, {true, false}}};
  for (const Case& c : cases) {
    Page page({60, 60});
    BlobRecord first = BoxBlob({0, 60, 0, 60}, 4);
    BlobRecord second = BoxBlob({0, 60, 0, 60}, 3);
    first.m_area = static_cast<std::int64_t>(3600 * c.firstFill);
    second.m_area = static_cast<std::int64_t>(3600 * c.secondFill);
    page.Add(first);
    page.Add(second);
    EXPECT_EQ(page.Marks(), c.expected) << c.firstFill << " " << c.secondFill;
  }
}

// A page, a tinted panel on it and a little ink in the panel's middle, far from its rim. The
// panel's rim is clean, so it is marked; then, being nearly all one level besides the page's, it
// is a flat picture unless the ink passes 5 %.
TEST(LevelContrast, APanelOfLittleInkIsNoBackground) {
  struct Case {
    int inkPixels;
    bool panelMarked;
  };
  const Case cases[] = {{0, false}, {45, false}, {46, true}, {90, true}};
  for (const Case& c : cases) {
    Page page({60, 60});
    const Box panel{10, 40, 10, 40};
    page.Paint(panel, 8);
    for (int k = 0; k < c.inkPixels; ++k)
      page.Paint({20 + k % 10, 21 + k % 10, 20 + k / 10, 21 + k / 10}, 1);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob(panel, 8));
    EXPECT_EQ(page.Marks(), (std::vector<bool>{true, c.panelMarked})) << c.inkPixels;
  }
}

// The same panel with eight levels is marked; with seven every share is 0 and only the page is.
TEST(LevelContrast, WithAnotherLevelCountOnlyGeometryMarks) {
  for (const int levelCount : {kLevelCount, kLevelCount - 1}) {
    Page page({60, 60});
    page.state.m_levelCount = levelCount;
    page.Paint({10, 40, 10, 40}, 5);
    page.Paint({20, 30, 20, 30}, 1);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob({10, 40, 10, 40}, 5));
    EXPECT_EQ(page.Marks(), (std::vector<bool>{true, levelCount == kLevelCount})) << levelCount;
  }
}

// A page, a clean frame of level 8 and, inside the frame, a blob of level 3 whose pixels are all
// level 2: by its rim it would never pass, but as a filled box nested twice it is a panel. A fill
// of 0.85 is not enough.
TEST(LevelContrast, AFilledBoxNestedTwiceIsAPanel) {
  struct Case {
    std::int64_t area;
    bool marked;
  };
  const Case cases[] = {{400, true}, {341, true}, {340, false}};
  for (const Case& c : cases) {
    Page page({60, 60});
    page.Paint({5, 55, 5, 55}, 8);
    page.Paint({20, 40, 20, 40}, 2);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob({5, 55, 5, 55}, 8));
    BlobRecord panel = BoxBlob({20, 40, 20, 40}, 3);
    panel.m_area = c.area;
    page.Add(panel);
    EXPECT_EQ(page.Marks(), (std::vector<bool>{true, true, c.marked})) << c.area;
  }
}

// Two nested panels that cover a quarter of their frame keep their marks; a little more, and
// they are content of a crowded container.
TEST(LevelContrast, PanelsThatCrowdTheirContainerLoseTheirMarks) {
  struct Case {
    int secondPanelBottom;
    bool panelsMarked;
  };
  const Case cases[] = {{72, true}, {73, false}};  // 1600 or 1640 of 6400 pixels.
  for (const Case& c : cases) {
    Page page({100, 100});
    page.Paint({10, 90, 10, 90}, 8);
    const Box panels[] = {{30, 70, 30, 50}, {30, 70, 52, c.secondPanelBottom}};
    page.Add(BoxBlob({0, 100, 0, 100}, 0));
    page.Add(BoxBlob({10, 90, 10, 90}, 8));
    for (const Box& panel : panels) {
      page.Paint(panel, 2);
      page.Add(BoxBlob(panel, 3));
    }
    EXPECT_EQ(page.Marks(), (std::vector<bool>{true, true, c.panelsMarked, c.panelsMarked}))
        << c.secondPanelBottom;
  }
}

// A clean panel inside ragged content of level 5 (whose own level occurs nowhere) is content too,
// whether the content comes before or after it in the list.
TEST(LevelContrast, WhatLiesInsideContentIsContent) {
  for (const bool contentFirst : {true, false}) {
    Page page({60, 60});
    for (int x = 0; x < 60; x += 2) page.Paint({x, x + 1, 0, 60}, 1);
    page.Paint({5, 55, 5, 55}, 2);
    page.Paint({20, 40, 20, 40}, 8);
    const BlobRecord content = BoxBlob({5, 55, 5, 55}, 5);
    const BlobRecord panel = BoxBlob({20, 40, 20, 40}, 8);
    page.Add(contentFirst ? content : panel);
    page.Add(contentFirst ? panel : content);
    EXPECT_EQ(page.Marks(), (std::vector<bool>{false, false})) << contentFirst;
  }
  Page alone({60, 60});
  alone.Paint({20, 40, 20, 40}, 8);
  alone.Add(BoxBlob({20, 40, 20, 40}, 8));
  EXPECT_EQ(alone.Marks(), (std::vector<bool>{true}));
}

TEST(LevelContrast, ABadOutlineFailsTheMarking) {
  Page page({60, 60});
  page.Add(BoxBlob({10, 40, 10, 40}, 8));
  page.state.m_blobs[0].m_outline = {{10, 12}, {40, 12}, {10, 12}};
  EXPECT_EQ(MarkBlobsByLevelContrast(page.state).status, ZS_FAILED);
}

}  // namespace
}  // namespace vesparol::zoning
