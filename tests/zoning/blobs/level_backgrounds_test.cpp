#include "zoning/blobs/level_backgrounds.h"

#include <gtest/gtest.h>

#include "regiontoolkit/scan_conversion.h"
#include "regiontoolkit/tracing.h"
#include "support/drawn_map.h"
#include "zoning/blobs/level_page.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

std::vector<bool> Marks(ZoningState& state) {
  LevelContrastMarks result = MarkBlobsByLevelContrast(state);
  EXPECT_EQ(result.status, ZS_OK);
  return result.marks;
}

// Of blobs that cover the image, the fuller one is the page; on a tie the first. Neither has a
// pixel of its level anywhere, so the other stays unmarked.
TEST(LevelBackgrounds, OfWholeImageBlobsTheFullestIsMarked) {
  struct Case {
    double firstFill;
    double secondFill;
    std::vector<bool> expected;
  };
  const Case cases[] = {
      {0.9, 0.95, {false, true}}, {0.95, 0.9, {true, false}}, {0.9, 0.9, {true, false}}};
  for (const Case& c : cases) {
    LevelPage page({60, 60});
    BlobRecord first = BoxBlob({0, 60, 0, 60}, 4);
    BlobRecord second = BoxBlob({0, 60, 0, 60}, 3);
    first.m_area = static_cast<std::int64_t>(3600 * c.firstFill);
    second.m_area = static_cast<std::int64_t>(3600 * c.secondFill);
    page.Add(first);
    page.Add(second);
    EXPECT_EQ(Marks(page.state), c.expected) << c.firstFill << " " << c.secondFill;
  }
}

// A page, a tinted panel on it and a little ink in the panel's middle, far from its rim. The
// panel's rim is clean, so it is marked; then, being nearly all one level besides the page's, it
// is a flat picture unless the ink passes 5 %.
TEST(LevelBackgrounds, APanelOfLittleInkIsNoBackground) {
  struct Case {
    int inkPixels;
    bool panelMarked;
  };
  const Case cases[] = {{0, false}, {45, false}, {46, true}, {90, true}};
  for (const Case& c : cases) {
    LevelPage page({60, 60});
    const Box panel{10, 40, 10, 40};
    page.Paint(panel, 8);
    for (int k = 0; k < c.inkPixels; ++k)
      page.Paint({20 + k % 10, 21 + k % 10, 20 + k / 10, 21 + k / 10}, 1);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob(panel, 8));
    EXPECT_EQ(Marks(page.state), (std::vector<bool>{true, c.panelMarked})) << c.inkPixels;
  }
}

// The same panel with eight levels is marked; with seven every share is 0 and only the page is.
TEST(LevelBackgrounds, WithAnotherLevelCountOnlyGeometryMarks) {
  for (const int levelCount : {kLevelCount, kLevelCount - 1}) {
    LevelPage page({60, 60});
    page.state.m_levelCount = levelCount;
    page.Paint({10, 40, 10, 40}, 5);
    page.Paint({20, 30, 20, 30}, 1);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob({10, 40, 10, 40}, 5));
    EXPECT_EQ(Marks(page.state), (std::vector<bool>{true, levelCount == kLevelCount}))
        << levelCount;
  }
}

// A page, a clean frame of level 8 and, inside the frame, a blob of level 3 whose pixels are all
// level 2: by its rim it would never pass, but as a filled box nested twice it is a panel. A fill
// of 0.85 is not enough.
TEST(LevelBackgrounds, AFilledBoxNestedTwiceIsAPanel) {
  struct Case {
    std::int64_t area;
    bool marked;
  };
  const Case cases[] = {{400, true}, {341, true}, {340, false}};
  for (const Case& c : cases) {
    LevelPage page({60, 60});
    page.Paint({5, 55, 5, 55}, 8);
    page.Paint({20, 40, 20, 40}, 2);
    page.Add(BoxBlob({0, 60, 0, 60}, 0));
    page.Add(BoxBlob({5, 55, 5, 55}, 8));
    BlobRecord panel = BoxBlob({20, 40, 20, 40}, 3);
    panel.m_area = c.area;
    page.Add(panel);
    EXPECT_EQ(Marks(page.state), (std::vector<bool>{true, true, c.marked})) << c.area;
  }
}

// Two nested panels that cover a quarter of their frame keep their marks; a little more, and
// they are content of a crowded container.
TEST(LevelBackgrounds, PanelsThatCrowdTheirContainerLoseTheirMarks) {
  struct Case {
    int secondPanelBottom;
    bool panelsMarked;
  };
  const Case cases[] = {{72, true}, {73, false}};  // 1600 or 1640 of 6400 pixels.
  for (const Case& c : cases) {
    LevelPage page({100, 100});
    page.Paint({10, 90, 10, 90}, 8);
    const Box panels[] = {{30, 70, 30, 50}, {30, 70, 52, c.secondPanelBottom}};
    page.Add(BoxBlob({0, 100, 0, 100}, 0));
    page.Add(BoxBlob({10, 90, 10, 90}, 8));
    for (const Box& panel : panels) {
      page.Paint(panel, 2);
      page.Add(BoxBlob(panel, 3));
    }
    EXPECT_EQ(Marks(page.state), (std::vector<bool>{true, true, c.panelsMarked, c.panelsMarked}))
        << c.secondPanelBottom;
  }
}

// A clean panel inside ragged content of level 5 (whose own level occurs nowhere) is content too,
// whether the content comes before or after it in the list.
TEST(LevelBackgrounds, WhatLiesInsideContentIsContent) {
  for (const bool contentFirst : {true, false}) {
    LevelPage page({60, 60});
    for (int x = 0; x < 60; x += 2) page.Paint({x, x + 1, 0, 60}, 1);
    page.Paint({5, 55, 5, 55}, 2);
    page.Paint({20, 40, 20, 40}, 8);
    const BlobRecord content = BoxBlob({5, 55, 5, 55}, 5);
    const BlobRecord panel = BoxBlob({20, 40, 20, 40}, 8);
    page.Add(contentFirst ? content : panel);
    page.Add(contentFirst ? panel : content);
    EXPECT_EQ(Marks(page.state), (std::vector<bool>{false, false})) << contentFirst;
  }
  LevelPage alone({60, 60});
  alone.Paint({20, 40, 20, 40}, 8);
  alone.Add(BoxBlob({20, 40, 20, 40}, 8));
  EXPECT_EQ(Marks(alone.state), (std::vector<bool>{true}));
}

TEST(LevelBackgrounds, ABadOutlineFailsTheMarking) {
  LevelPage page({60, 60});
  page.Add(BoxBlob({10, 40, 10, 40}, 8));
  page.state.m_blobs[0].m_outline = {{10, 12}, {40, 12}, {10, 12}};
  EXPECT_EQ(MarkBlobsByLevelContrast(page.state).status, ZS_FAILED);
}

}  // namespace
}  // namespace vesparol::zoning
