/*
 * Exercises four steps on small drawn pages: taking blobs out of the label map, cutting them at
 * empty rows, completing their shapes and nesting them. Each case builds a fresh state, makes one
 * call and checks the blob list, and for the extraction also that the map has been emptied. Level
 * blobs stand first in the list and are passed as a count, so a blob's index decides how it is
 * treated. Boxes are half open and written x0, x1, y0, y1.
 */
#include "zoning/blobs/third_pass.h"

#include <gtest/gtest.h>

#include "regiontoolkit/map_rects.h"
#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// At 10 dpi a square inch is 100 pixels: holes are looked for from 25 pixels on.
constexpr Size kImage{40, 40};

ZoningState Page(Resolution dpi = {10, 10}) {
  ZoningState state;
  state.m_gray = ByteMap(kImage);
  state.m_resolution = dpi;
  state.m_labelMap = LabelMap(kImage);
  state.m_dilationSteps = 1;
  return state;
}

// Writes without clipping, so the box must lie inside the map. The end coordinates are excluded:
// {2, 5, 2, 5} sets columns and rows 2 to 4, nine pixels.
void Fill(LabelMap& map, const Box& box, Label value = kLabelForeground) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) map.At(x, y) = value;
  }
}

TEST(RunThirdPass, ADilatedDotMakesNoBlobButTwoPixelsDo) {
  ZoningState state = Page();
  Fill(state.m_labelMap, {2, 5, 2, 5});    // One pixel, dilated.
  // One dilation step adds a pixel on each side, so two neighbours become 4 by 3, the area of 12
  // expected below.
  Fill(state.m_labelMap, {10, 14, 2, 5});  // Two, side by side.
  ASSERT_EQ(RunThirdPass(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 1u);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{10, 14, 2, 5}));
  EXPECT_EQ(state.m_blobs[0].m_area, 12);
  EXPECT_EQ(state.m_blobs[0].m_level, kNoLevel);
  EXPECT_TRUE(state.m_blobs[0].m_runs.IsEmpty());
  // The dot is cleared from the map as well, although it made no blob.
  EXPECT_EQ(CountForeground(state.m_labelMap), 0);
}

TEST(RunThirdPass, AnEmptyFrameIsAContainerAndItsContentABlobOfItsOwn) {
  ZoningState state = Page();
  Fill(state.m_labelMap, {0, 10, 0, 10});
  Fill(state.m_labelMap, {1, 9, 1, 9}, kLabelBackground);  // Hollow share 64 of 100.
  // The content is only 4 of 100 pixels, a share that makes no container in the next test, so here
  // the hollowness of the frame has to decide.
  Fill(state.m_labelMap, {4, 6, 4, 6});
  ASSERT_EQ(RunThirdPass(state), ZS_OK);
  ASSERT_EQ(state.m_blobs.size(), 2u);
  EXPECT_TRUE(state.m_blobs[0].m_isContainer);
  // The area is that of the full square, not of the 36 pixels in the ring.
  EXPECT_EQ(state.m_blobs[0].m_area, 100);
  EXPECT_FALSE(state.m_blobs[1].m_isContainer);
  EXPECT_EQ(state.m_blobs[1].m_box, (Box{4, 6, 4, 6}));
  EXPECT_EQ(CountForeground(state.m_labelMap), 0);
}

TEST(RunThirdPass, ContentInTheHolesMakesAContainerFromFivePercent) {
  struct Case {
    const char* what;
    Box hole;
    Box content;
    bool container;
    int blobs;
  };
  // A 10 by 10 block; hollow shares of 0.21 and 0.24 are examined, and need the content.
  const Case cases[] = {
      {"4 pixels are 4 %", {2, 7, 2, 7}, {3, 5, 3, 5}, false, 1},
      {"12 pixels are 12 %", {2, 8, 2, 8}, {3, 7, 3, 6}, true, 2},
      {"a few small holes are not examined", {3, 6, 3, 6}, {4, 5, 4, 5}, false, 1},
  };
  for (const Case& c : cases) {
    ZoningState state = Page();
    // The order matters, as each fill overwrites the one before: block, hole, then content. In the
    // second case the hole has 36 pixels and the content 12, which leaves 24 of 100 hollow.
    Fill(state.m_labelMap, {0, 10, 0, 10});
    Fill(state.m_labelMap, c.hole, kLabelBackground);
    Fill(state.m_labelMap, c.content);
    ASSERT_EQ(RunThirdPass(state), ZS_OK) << c.what;
    ASSERT_EQ(std::ssize(state.m_blobs), c.blobs) << c.what;
    EXPECT_EQ(state.m_blobs[0].m_isContainer, c.container) << c.what;
    // Content too slight to become a blob must still leave the map.
    EXPECT_EQ(CountForeground(state.m_labelMap), 0) << c.what;
  }
}

// Two blocks of ink, 20 empty rows apart, under one straight-edged outline: cut at 75 dpi when
// the map holds them, whole when the outline's area is painted into the map first.
constexpr Size kSplitImage{200, 150};
constexpr Box kTwoBlocks{10, 130, 10, 110};
// Row 60 lies in the empty rows 50 to 69, so this pixel becomes foreground only when the outline's
// area is painted in.
constexpr Point kInTheGap{60, 60};

TEST(SplitContentBlobsAtLineGaps, SplitsOnlyContentBlobsAndPaintsEarlierOnesIntoTheMapFirst) {
  struct Case {
    const char* what;
    bool container;
    bool photo;
    int levelBlobCount;
    int thirdPassStart;
    int blobs;
    bool gapPainted;
  };
  // The single blob has index 0. A thirdPassStart of 1 therefore places it before the third pass,
  // and a levelBlobCount of 1 makes it a level blob, which is neither cut nor painted.
  const Case cases[] = {
      {"a blob of the third pass is cut", false, false, 0, 0, 2, false},
      {"a blob of the second pass is painted in, which fills the gap", false, false, 0, 1, 1, true},
      {"a container is left alone", true, false, 0, 0, 1, false},
      {"a photo blob is left alone", false, true, 0, 0, 1, false},
      {"a level blob is left alone", false, false, 1, 1, 1, false},
  };
  for (const Case& c : cases) {
    ZoningState state;
    state.m_gray = ByteMap(kSplitImage);
    state.m_resolution = {75, 75};
    state.m_dilationSteps = 1;
    BlobRecord blob;
    blob.m_outline = BoxOutline(kTwoBlocks);
    blob.m_box = kTwoBlocks;
    blob.m_area = kTwoBlocks.Area();
    blob.m_isContainer = c.container;
    blob.m_isPhotoBlob = c.photo;
    state.m_blobs = {blob};
    // Drawn anew for each case, because the call may paint into this map and the gap is checked
    // afterwards.
    LabelMap preClosing(kSplitImage);
    ReplaceValueInRect(preClosing, {10, 130, 10, 50}, kLabelBackground, kLabelForeground);
    ReplaceValueInRect(preClosing, {10, 130, 70, 110}, kLabelBackground, kLabelForeground);

    ASSERT_EQ(SplitContentBlobsAtLineGaps(state, c.levelBlobCount, c.thirdPassStart, preClosing),
              ZS_OK)
        << c.what;
    ASSERT_EQ(std::ssize(state.m_blobs), c.blobs) << c.what;
    EXPECT_EQ(preClosing.At(kInTheGap.x, kInTheGap.y) == kLabelForeground, c.gapPainted) << c.what;
    // After a cut, the upper block is expected at index 0.
    const Box first = c.blobs == 2 ? Box{10, 130, 10, 50} : kTwoBlocks;
    EXPECT_EQ(state.m_blobs[0].m_box, first) << c.what;
  }
}

BlobRecord Content(const Box& box) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_level = kNoLevel;
  return blob;
}

TEST(FinishBlobShapes, BuildsMissingRunsWithTheirAreaAndTakesBoxesFromOutlines) {
  ZoningState state = Page();
  // Area and box are set wrong on purpose, so the expected values can only come from the outline:
  // 4 columns by 3 rows give 12.
  BlobRecord withoutRuns = Content({2, 6, 2, 5});
  withoutRuns.m_runs = {};
  withoutRuns.m_area = 7;
  withoutRuns.m_box = {};
  BlobRecord withRuns = Content({10, 12, 2, 4});
  // The box really covers 4 pixels, so a result of 9 shows that the area was not measured again.
  withRuns.m_area = 9;  // Kept: it has runs and an area.
  state.m_blobs = {withoutRuns, withRuns};
  ASSERT_EQ(FinishBlobShapes(state), ZS_OK);
  EXPECT_EQ(state.m_blobs[0].m_area, 12);
  EXPECT_EQ(state.m_blobs[0].m_box, (Box{2, 6, 2, 5}));
  EXPECT_EQ(state.m_blobs[0].m_runs, test::BoxShape({2, 6, 2, 5}).m_runs);
  EXPECT_EQ(state.m_blobs[1].m_area, 9);
}

TEST(NestContainedBlobs, AContainerAdoptsWhatItHoldsAndCoveredBlobsGo) {
  ZoningState state = Page();
  BlobRecord level = Content({0, 40, 0, 40});
  level.m_isLevelBlob = true;
  BlobRecord frame = Content({0, 20, 0, 20});
  frame.m_isContainer = true;
  BlobRecord word = Content({2, 10, 2, 6});
  // Cleared so that the parent index 1 found later must have been set by the call.
  word.m_parent = kNone;
  BlobRecord covered = Content({3, 5, 3, 5});  // All its pixels lie in the word.
  BlobRecord apart = Content({25, 30, 25, 30});
  // Removing the covered blob moves the last one from index 4 to 3. The word stays although the
  // level blob and the container both cover it: neither of them makes a blob redundant.
  state.m_blobs = {level, frame, word, covered, apart};
  NestContainedBlobs(state, 1);
  ASSERT_EQ(state.m_blobs.size(), 4u);
  EXPECT_EQ(state.m_blobs[2].m_box, (Box{2, 10, 2, 6}));
  EXPECT_EQ(state.m_blobs[2].m_parent, 1);
  EXPECT_EQ(state.m_blobs[3].m_box, (Box{25, 30, 25, 30}));
}

TEST(NestContainedBlobs, ABlobWithOnePixelOutsideStays) {
  ZoningState state = Page();
  BlobRecord notch = Content({0, 10, 0, 10});
  // Only the runs lose the pixel, while outline and box remain the full square. A comparison of
  // boxes alone would therefore find the corner covered; the runs show that just 3 of its 4 pixels
  // are.
  notch.m_runs =
      test::DrawRuns({"#########.", "##########", "##########", "##########", "##########",
                      "##########", "##########", "##########", "##########", "##########"});
  BlobRecord corner = Content({8, 10, 0, 2});  // Its pixel (9, 0) is not the notch's.
  state.m_blobs = {notch, corner};
  NestContainedBlobs(state, 0);
  EXPECT_EQ(state.m_blobs.size(), 2u);
}

}  // namespace
}  // namespace vesparol::zoning
