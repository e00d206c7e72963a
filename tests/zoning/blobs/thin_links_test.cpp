#include "zoning/blobs/thin_links.h"

#include <gtest/gtest.h>

#include "regiontoolkit/geometry.h"
#include "regiontoolkit/label_map.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kCells{4, 4};
constexpr Resolution kLowDpi{10, 10};

void Fill(LabelMap& map, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) map.At(x, y) = kLabelForeground;
  }
}

WorkMap WorkWith(Size image, const Box& shape) {
  WorkMap work{LabelMap(image), shape};
  Fill(work.map, shape);
  return work;
}

// Two by two cells from (4, 4) over content in (5..8, 5..8). The right and bottom overhang is cut
// back a cell deep until a walk meets content; the first column and row of the box stay.
TEST(ThinLinks, TheRightAndBottomOverhangIsTrimmed) {
  WorkMap work = WorkWith({14, 14}, {4, 12, 4, 12});
  LabelMap content({14, 14});
  Fill(content, {5, 9, 5, 9});
  const ThinLinkSplit split =
      SplitAtThinLinks(work, {4, 12, 4, 12}, content, false, kCells, kLowDpi);
  EXPECT_EQ(split.status, ZS_OK);
  EXPECT_EQ(split.box, (Box{4, 12, 4, 12}));
  EXPECT_EQ(
      test::Rows(work.map),
      test::Rows(test::Draw({"..............", "..............", "..............", "..............",
                             "....####......", "....#####.....", "....#####.....", "....#####.....",
                             ".....####.....", "..............", "..............", "..............",
                             "..............", ".............."})));
}

// The shape takes in content reaching out of its cells, but not content that meets it only at a
// corner; the box grows to hold what was taken.
TEST(ThinLinks, TheShapeGrowsIntoConnectedContent) {
  WorkMap work = WorkWith({16, 10}, {4, 8, 4, 8});
  const LabelMap content =
      test::Draw({"................", "................", "................", "................",
                  "....####......#.", "....##########..", "....##########..", "....####........",
                  "................", "................"});
  const ThinLinkSplit split = SplitAtThinLinks(work, {4, 8, 4, 8}, content, false, kCells, kLowDpi);
  EXPECT_EQ(split.status, ZS_OK);
  EXPECT_EQ(split.box, (Box{4, 14, 4, 8}));
  EXPECT_EQ(work.written, (Box{4, 14, 4, 8}));
  LabelMap expected = content;
  expected.At(14, 4) = kLabelBackground;
  EXPECT_EQ(test::Rows(work.map), test::Rows(expected));
}

// A bar in the last column: its rows are runs of one pixel at the image's edge, which mark no
// boundary, so the content beside its middle is not taken; the ends of its column run do mark,
// and the content beside its top is.
TEST(ThinLinks, RunEndsOnTheImageBorderDoNotGrow) {
  constexpr Box bar{7, 8, 2, 8};
  WorkMap work = WorkWith({8, 10}, bar);
  LabelMap content({8, 10});
  Fill(content, bar);
  content.At(6, 2) = kLabelForeground;
  content.At(6, 5) = kLabelForeground;
  const ThinLinkSplit split = SplitAtThinLinks(work, bar, content, false, kCells, kLowDpi);
  EXPECT_EQ(split.box, (Box{6, 8, 2, 8}));
  LabelMap expected = content;
  expected.At(6, 5) = kLabelBackground;
  EXPECT_EQ(test::Rows(work.map), test::Rows(expected));
}

// At 50 dpi half a square inch is 1250 pixels and links narrower than 2 pixels are cut. A block
// of 40 x 40 content grows through a line one pixel high into a larger block of 48 x 50: the
// box grows from 1600 to 5500 pixels, far beyond the leak limit.
constexpr Resolution k50Dpi{50, 50};
constexpr Size kLeakImage{120, 60};
constexpr Box kOwnBlock{8, 48, 8, 48};
constexpr Box kLink{48, 70, 28, 29};
constexpr Box kOtherBlock{70, 118, 5, 55};
constexpr Box kGrownBox{8, 118, 5, 55};

LabelMap LeakingContent() {
  LabelMap content(kLeakImage);
  for (const Box& box : {kOwnBlock, kLink, kOtherBlock}) Fill(content, box);
  return content;
}

TEST(ThinLinks, APhotoThatLeakedThroughALinkKeepsItsOwnPiece) {
  WorkMap work = WorkWith(kLeakImage, kOwnBlock);
  const ThinLinkSplit split =
      SplitAtThinLinks(work, kOwnBlock, LeakingContent(), true, kCells, k50Dpi);
  EXPECT_EQ(split.status, ZS_OK);
  EXPECT_EQ(split.box, kGrownBox);  // Not narrowed to the piece.
  LabelMap expected(kLeakImage);
  Fill(expected, kOwnBlock);
  EXPECT_EQ(test::Rows(work.map), test::Rows(expected));
}

TEST(ThinLinks, ContentThatIsNotPhotoLikeKeepsAllItGrewInto) {
  WorkMap work = WorkWith(kLeakImage, kOwnBlock);
  const LabelMap content = LeakingContent();
  const ThinLinkSplit split = SplitAtThinLinks(work, kOwnBlock, content, false, kCells, k50Dpi);
  EXPECT_EQ(split.box, kGrownBox);
  EXPECT_EQ(test::Rows(work.map), test::Rows(content));
}

// Below half a square inch of own content nothing is split either.
TEST(ThinLinks, ASmallPhotoIsNotSplit) {
  constexpr Box small{8, 40, 8, 40};  // 1024 pixels.
  LabelMap content(kLeakImage);
  for (const Box& box : {small, Box{40, 70, 28, 29}, kOtherBlock}) Fill(content, box);
  WorkMap work = WorkWith(kLeakImage, small);
  const ThinLinkSplit split = SplitAtThinLinks(work, small, content, true, kCells, k50Dpi);
  EXPECT_EQ(split.box, kGrownBox);
  EXPECT_EQ(test::Rows(work.map), test::Rows(content));
}

// A photo that grew only a little keeps what it grew into, thin parts included.
TEST(ThinLinks, APhotoThatGrewLittleKeepsItAll) {
  LabelMap content(kLeakImage);
  for (const Box& box : {kOwnBlock, Box{48, 56, 28, 29}}) Fill(content, box);
  WorkMap work = WorkWith(kLeakImage, kOwnBlock);
  const ThinLinkSplit split = SplitAtThinLinks(work, kOwnBlock, content, true, kCells, k50Dpi);
  EXPECT_EQ(split.box, (Box{8, 56, 8, 48}));
  EXPECT_EQ(test::Rows(work.map), test::Rows(content));
}

TEST(ThinLinks, AnEmptyShapeIsLeftAlone) {
  WorkMap work{LabelMap({10, 10}), {}};
  const LabelMap content({10, 10}, kLabelForeground);
  const ThinLinkSplit split = SplitAtThinLinks(work, {2, 6, 2, 6}, content, true, kCells, kLowDpi);
  EXPECT_EQ(split.status, ZS_OK);
  EXPECT_EQ(CountForeground(work.map), 0);
}

}  // namespace
}  // namespace vesparol::zoning
