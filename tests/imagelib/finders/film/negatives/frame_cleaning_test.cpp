// The steps that correct a list of frames: by pitch, by loneliness and by size.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "imagelib/core/box_index.h"
#include "imagelib/finders/film/negatives/frame_grid.h"
#include "imagelib/finders/film/negatives/frame_sizes.h"
#include "imagelib/finders/film/negatives/pitch_snapping.h"
#include "imagelib/finders/film/negatives/stray_frame.h"
#include "regiontoolkit/map_rects.h"
#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using Boxes = std::vector<Box>;
using Ranges = std::vector<Range>;

const FrameFormat kFormat = FrameFormat::At(75);  // 103 x 69.

Frames FramesOf(const Boxes& boxes) {
  Frames frames;
  for (const Box& box : boxes) frames.push_back(ComponentFromShape(test::BoxShape(box)));
  return frames;
}

// The area shows that a moved or grown frame was refilled as a whole rectangle; the boxes alone
// would not reveal a shape that kept its old runs.
Boxes CheckedBoxes(const Frames& frames) {
  for (const ShapeRecord& frame : frames) EXPECT_EQ(frame.m_area, frame.m_box.Area());
  return BoxesOf(frames);
}

// Frames of the nominal width 69, one below the other, with a top and bottom from each range.
Boxes StripOf(const Ranges& rows, int left = 20) {
  Boxes boxes;
  for (const Range& each : rows) boxes.push_back({left, left + 69, each.start, each.end});
  return boxes;
}

// Gives the boxes in the order of the list, which the case listed backwards relies on. A smaller
// image height cuts the last place short.
Boxes Fitted(const Boxes& boxes, int imageHeight = 877) {
  Frames frames = FramesOf(boxes);
  EXPECT_EQ(FitFramesToPitch(frames, kFormat, {638, imageHeight}), VS_OK);
  return CheckedBoxes(frames);
}

TEST(FramePitch, LeavesAloneWhatIsRegularOrCannotBeJudged) {
  // In a regular strip the tops are 109 apart, 103 of frame and 6 of gap. In the case of the
  // narrowest gap, the first, second and last top fit a pitch of 104 and the third is 5 late, yet
  // nothing moves, as a gap of 1 gives no usable pitch. In the case with few of nominal height,
  // one frame of three is 103 high.
  const struct {
    const char* what;
    Ranges rows;
  } cases[] = {
      {"four", {{30, 133}, {139, 242}, {248, 351}, {357, 460}}},
      {"six", {{30, 133}, {139, 242}, {248, 351}, {357, 460}, {466, 569}, {575, 678}}},
      {"fifth missing", {{30, 133}, {139, 242}, {248, 351}, {357, 460}, {575, 678}}},
      {"two pixels off", {{30, 133}, {141, 240}, {248, 351}, {357, 460}}},
      {"narrowest gap", {{30, 133}, {134, 237}, {243, 341}, {342, 445}}},
      {"few of nominal height", {{30, 133}, {147, 242}, {248, 343}}},
      {"two in a row", {{30, 133}, {139, 180}, {190, 242}, {248, 351}, {357, 460}}},
      {"one", {{30, 120}}},
  };
  for (const auto& [what, rows] : cases) EXPECT_EQ(Fitted(StripOf(rows)), StripOf(rows)) << what;
}

TEST(FramePitch, MovesOnlyTheFrameThatIsOffItsPlace) {
  // After a missing frame the place is found two pitches on, at 248 + 218 = 466. The longer strip
  // shows that the height comes from the frames, 106 at a pitch of 112, and not from the nominal
  // 103. In the last case the place would run to 460 and ends with the image at 450.
  const struct {
    const char* what;
    Ranges rows;
    int frame;
    Range found;
    int imageHeight = 877;
  } cases[] = {
      {"first",
       {{30, 133}, {139, 242}, {248, 351}, {357, 460}, {466, 569}, {575, 678}},
       0,
       {35, 133}},
      {"three pixels off", {{30, 133}, {139, 242}, {248, 351}, {357, 460}}, 1, {139, 239}},
      {"after a missing one", {{30, 133}, {139, 242}, {248, 351}, {466, 569}}, 3, {479, 569}},
      {"listed backwards", {{357, 460}, {248, 351}, {139, 242}, {30, 133}}, 1, {248, 330}},
      {"longer than nominal", {{30, 136}, {142, 248}, {254, 360}, {366, 472}}, 2, {270, 360}},
      {"cut by the image", {{30, 133}, {139, 242}, {248, 351}, {357, 450}}, 3, {365, 450}, 450},
  };
  for (const auto& [what, rows, frame, found, imageHeight] : cases) {
    // Only this one frame differs from the regular strip, so the fit has to give the whole strip
    // back.
    Ranges seen = rows;
    seen[frame] = found;
    EXPECT_EQ(Fitted(StripOf(seen), imageHeight), StripOf(rows)) << what;
  }
}

// One column, in which each frame has a row of its own.
Boxes Snapped(const Ranges& rows, int imageHeight) {
  // The grid is filled by hand so that two pieces of one frame can have separate rows. Both
  // groupOf lists need one entry per frame, in the order of the frames.
  FrameGrid grid{.columns = {{}, {{20, 89}}}, .rows = {{}, rows}};
  for (int i = 0; i < std::ssize(rows); ++i) {
    grid.columns.groupOf.push_back(0);
    grid.rows.groupOf.push_back(i);
  }
  Frames frames = FramesOf(StripOf(rows));
  EXPECT_EQ(SnapFramesToPitch(frames, grid, kFormat, {638, imageHeight}), VS_OK);
  return CheckedBoxes(frames);
}

TEST(FramePitch, OfTwoPiecesInOnePlaceOnlyTheNearerMoves) {
  EXPECT_EQ(Snapped({{30, 133}, {139, 160}, {170, 242}, {248, 351}, {466, 569}}, 877),
            StripOf({{30, 133}, {139, 160}, {139, 242}, {248, 351}, {466, 569}}));
}

TEST(FramePitch, APieceWhosePlaceIsOutsideTheImageStays) {
  // At a pitch of 109 the fourth place starts at 357, exactly where the image ends, so there is
  // nothing to move the piece to.
  const Ranges rows{{30, 133}, {139, 242}, {248, 351}, {355, 357}};
  EXPECT_EQ(Snapped(rows, 357), StripOf(rows));
}

TEST(StrayFrame, GoesWhenItIsFarOffAndFlat) {
  // The others are 6 apart. The stray's left part has one level and the rest another.
  const struct {
    const char* what;
    int gap;
    int width;
    int leftWidth;
    Label leftLevel;
    bool stays;
  } cases[] = {
      {"flat", 30, 69, 0, 0, false},
      {"flat but near", 29, 69, 0, 0, true},
      {"deviation 25", 30, 70, 35, 100, false},
      {"deviation 26", 60, 70, 35, 98, true},
      {"flat beside holder", 59, 69, 20, 10, true},
      {"and very far", 60, 69, 20, 10, false},
      {"and of the wrong size", 30, 60, 20, 10, false},
      {"mostly holder", 60, 69, 35, 10, true},
  };
  // Levels under the dark level of 40 count as holder and are left out of the deviation. With 20
  // of 69 columns of holder a flat frame goes only from 60 on, or from 30 if its size is wrong
  // too, and with 35 of 69, over half, it stays even at 60. Halves at 100 and 150 have a deviation
  // of 25, halves at 98 and 150 one of 26.
  for (const auto& [what, gap, width, leftWidth, leftLevel, stays] : cases) {
    const Boxes strip = StripOf({{30, 133}, {139, 242}});
    // The stray lies 10 below the strip's end at 242, so the other gap - 10 pixels go to the right
    // of its edge at 89: the distance is the sum of both. With frames 6 apart, 30 is five times
    // the spacing and 60 ten times.
    const int left = 89 + gap - 10;
    const Box stray{left, left + width, 252, 355};
    ByteMap gray({300, 400}, 150);
    ReplaceValueInRect(gray, {left, left + leftWidth, 252, 355}, 150, leftLevel);

    // The stray stands in the middle of the list, so its removal must keep the order of the
    // others.
    const Boxes all{strip[0], stray, strip[1]};
    Frames frames = FramesOf(all);
    RemoveStrayFrame(frames, gray, 40, kFormat);
    EXPECT_EQ(BoxesOf(frames), stays ? all : strip) << what;
  }
}

TEST(StrayFrame, NeitherOfTwoIsOne) {
  // With only two frames there is no telling which one is off.
  Frames frames = FramesOf(StripOf({{0, 103}, {103, 206}}));
  RemoveStrayFrame(frames, ByteMap({100, 300}, 150), 40, kFormat);
  EXPECT_EQ(frames.size(), 2U);
}

// A neighbour must overlap the side by a larger share than the side has of its full length. For 69
// of 72.3 pixels that is 0.954: an overlap of 66 / 69 = 0.957 is enough, one of 65 / 69 = 0.942 is
// not. The neighbour at 26 overlaps by 63 at first, but by 66 once the side has grown to 92, so
// the order of the two neighbours decides.
TEST(FrameSizes, ASmallSideGrowsOverNominalOnesInLineWithIt) {
  // Sides are full from 73 and 109; a short side to grow by is 61 to 86 long.
  const struct {
    const char* what;
    Boxes boxes;
    Box first;
  } cases[] = {
      {"narrower", {{21, 88, 0, 103}, {20, 89, 200, 303}}, {20, 89, 0, 103}},
      {"lower", {{20, 89, 12, 110}, {200, 269, 10, 113}}, {20, 89, 10, 113}},
      {"landscape", {{0, 103, 21, 88}, {200, 303, 20, 89}}, {0, 103, 20, 89}},
      {"full", {{21, 94, 0, 103}, {20, 96, 200, 303}}, {21, 94, 0, 103}},
      {"widest neighbour", {{21, 88, 0, 103}, {10, 96, 200, 303}}, {10, 96, 0, 103}},
      {"too wide", {{21, 88, 0, 103}, {10, 97, 200, 303}}, {21, 88, 0, 103}},
      {"out of line", {{20, 89, 0, 103}, {24, 93, 200, 303}}, {20, 89, 0, 103}},
      {"in line once grown",
       {{20, 89, 0, 103}, {23, 92, 200, 303}, {26, 95, 400, 503}},
       {20, 95, 0, 103}},
      {"met too early",
       {{20, 89, 0, 103}, {26, 95, 400, 503}, {23, 92, 200, 303}},
       {20, 92, 0, 103}},
  };
  for (const auto& [what, boxes, first] : cases) {
    Frames frames = FramesOf(boxes);
    EXPECT_EQ(HarmonizeFrameSizes(frames, 75, {638, 877}), VS_OK);
    EXPECT_EQ(CheckedBoxes(frames).front(), first) << what;
  }
}

// Frame by frame and neighbour by neighbour in list order, each side's rule as it reads.
Boxes PlainlyHarmonized(Boxes boxes, int dpi) {
  // At 75 dpi the two limits come to 108.5 and 72.3 pixels, so sides are full from 109 and 73.
  const double fullLong = 1.05 * 35 / 25.4;
  const double fullShort = 1.05 * 0.918635157480315;
  // The member pointers let one rule serve both axes. The length and inches are taken before the
  // loop and stay fixed, while the box is read as it grows, so later neighbours are measured
  // against the grown side but the old length.
  const auto grow = [&](int i, int Box::*low, int Box::*high, double full) {
    const int length = boxes[i].*high - boxes[i].*low;
    const double inches = static_cast<double>(length) / dpi;
    if (inches >= full) return;
    for (int j = 0; j < std::ssize(boxes); ++j) {
      Box& box = boxes[i];
      const Box& other = boxes[j];
      // Only this axis is looked at, so a neighbour may be far away along the other. Sides that
      // merely touch do not overlap.
      if (j == i || other.*high <= box.*low || other.*low >= box.*high) continue;
      const int overlap = std::min(box.*high, other.*high) - std::max(box.*low, other.*low);
      if (!(inches / full < static_cast<double>(overlap) / length)) continue;
      const int otherLength = other.*high - other.*low;
      if (otherLength / (dpi * full) > 1.2 || (dpi * full) / otherLength > 1.2) continue;
      box.*low = std::min(box.*low, other.*low);
      box.*high = std::max(box.*high, other.*high);
    }
  };
  // The boxes are changed in place, so later frames meet the earlier ones already grown.
  for (int i = 0; i < std::ssize(boxes); ++i) {
    // Decided before either side grows, so that a wider box does not swap the limits for its
    // height. A square counts as portrait.
    const bool isPortrait = boxes[i].Width() <= boxes[i].Height();
    grow(i, &Box::x0, &Box::x1, isPortrait ? fullShort : fullLong);
    grow(i, &Box::y0, &Box::y1, isPortrait ? fullLong : fullShort);
  }
  return boxes;
}

TEST(FrameSizes, AgreeWithThePlainRuleOnDrawnGrids) {
  test::Noise noise(11);
  for (int trial = 0; trial < 400; ++trial) {
    Boxes boxes;
    const int count = noise.Between(2, 14);
    for (int k = 0; k < count; ++k) {
      const bool isPortrait = !noise.Chance(20);
      // The ranges reach past the limits on both sides: 61, 73 and 86 for short sides, 109 for
      // long ones.
      const int width = isPortrait ? noise.Between(55, 90) : noise.Between(85, 130);
      const int height = isPortrait ? noise.Between(85, 130) : noise.Between(55, 90);
      // Columns 80 apart and rows 110 apart, shifted by up to 12, bring many sides nearly into
      // line, where the overlap rule is decided narrowly. The furthest edges possible are 402 and
      // 712, inside the 638 by 877 image, so its borders play no part, which the plain rule leaves
      // out.
      const int left = 20 + 80 * noise.Between(0, 3) + noise.Between(-12, 12);
      const int top = 20 + 110 * noise.Between(0, 5) + noise.Between(-12, 12);
      boxes.push_back({left, left + width, top, top + height});
    }
    Frames frames = FramesOf(boxes);
    ASSERT_EQ(HarmonizeFrameSizes(frames, 75, {638, 877}), VS_OK);
    ASSERT_EQ(CheckedBoxes(frames), PlainlyHarmonized(boxes, 75)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
