/*
 * Checks how the four sides of each slide frame are settled once edges have been scored.
 * ChooseSlotSides first averages size and shift over the slots with strong edges, then gives each
 * weak side the best substitute: another slot in the same row or column, the opposite side, its
 * own faint edge or the average shift. The tests build frames with made-up scores and offsets, run
 * that step, and compare how far each side moved from the template.
 */
#include "control/templates/slot_sides.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vesparol {
namespace {

using testing::FieldsAre;

constexpr int kDpi = 75;

struct Edge {
  int score = 0;
  int offset = 0;
};

// Edges in the order left, top, right, bottom.
SlideFrame Slot(std::array<Edge, 4> edges, GridCell cell = {},
                SlotOrientation orientation = SlotOrientation::kPortrait) {
  // The frame is laid out for its orientation first, and the measured edges are entered after
  // that.
  SlideFrame slot({100, 100}, kDpi, cell);
  slot.UpdateRect(orientation);
  for (int i = 0; i < 4; ++i) slot.Side(kSlotSides[i]) = {edges[i].score, edges[i].offset};
  return slot;
}

// How far each side has moved, in pixels; positive is to the right or down.
std::array<int, 4> Moves(const SlideFrame& slot) {
  const PixelRect from = slot.TemplateRect();
  const PixelRect to = slot.AdjustedRect();
  return {to.left - from.left, to.top - from.top, to.right - from.right, to.bottom - from.bottom};
}

// 5 pixels short of the short side and 7 of the long; 3.5 to the right and 2.5 up.
SlideFrame SharpSlot(GridCell cell = {}) {
  return Slot({{{61, 6}, {99, 1}, {99, 1}, {99, -6}}}, cell);
}

TEST(SlotSides, AveragesOnlyPairsOfStrongEdgesAndOnlyPlausibleExtents) {
  std::vector<SlideFrame> slots;
  EXPECT_THAT(ChooseSlotSides(slots, kDpi), FieldsAre(0, 0, 0, 0));
  // A strong edge scores at least 61. The second slot has a 60 in both pairs, so only the sharp
  // one is averaged, and its shifts of 3.5 and -2.5 are truncated to 3 and -2.
  slots = {SharpSlot(), Slot({{{60, 9}, {99, 9}, {99, 9}, {60, 9}}})};
  EXPECT_THAT(ChooseSlotSides(slots, kDpi), FieldsAre(7, 5, 3, -2));

  // 82 of 102 pixels wide, which counts; 57 of 72 high, which counts only for the shift.
  slots = {SharpSlot(),
           Slot({{{99, 10}, {99, 0}, {99, -10}, {99, -15}}}, {}, SlotOrientation::kLandscape)};
  // The lengths fall short by 7 and 20, and the mean of 13.5 comes out as 14. The shifts are (3.5
  // + 0) / 2 = 1.75, given as 1, and (-2.5 - 7.5) / 2 = -5; the short side stays at 5.
  EXPECT_THAT(ChooseSlotSides(slots, kDpi), FieldsAre(14, 5, 1, -5));
}

TEST(SlotSides, ASideWithoutAStrongEdgeTakesTheBestEvidenceThereIs) {
  // The averages come from the sharp slot: 7 and 5 short, shifted by 3 and -2. So the first case
  // puts the left side at -3 + 5 = 2 and the bottom at 2 - 7 = -5. With no usable edge the
  // shortfall is halved around the shift: left 3 + 2 = 5, right 3 - 2 = 1.
  const struct {
    const char* what;
    SlideFrame slot;
    std::array<int, 4> moves;
  } cases[] = {
      {"opposite side", Slot({{{30, 9}, {61, 2}, {61, -3}, {0, 9}}}), {2, 2, -3, -5}},
      {"opposite side, landscape",
       Slot({{{61, 2}, {0, 9}, {30, 9}, {61, -3}}}, {}, SlotOrientation::kLandscape),
       {2, 2, -5, -3}},
      {"average shift", Slot({{{30, 9}, {0, 9}, {30, 9}, {0, 9}}}), {5, 1, 1, -5}},
      {"own faint edge", Slot({{{31, 9}, {15, 8}, {61, -3}, {60, 7}}}), {9, 8, -3, 7}},
      {"nothing", Slot({{{14, 9}, {31, 8}, {31, -3}, {14, 7}}}), {0, 8, -3, 0}},
      {"same column", Slot({{{29, 9}, {29, 8}, {31, -3}, {31, 7}}}, {0, 5}), {6, 8, -3, 7}},
      {"same row", Slot({{{29, 9}, {31, 8}, {31, -3}, {0, 7}}}, {2, 0}), {9, 8, -3, -6}},
      {"too good to borrow", Slot({{{30, 9}, {31, 8}, {31, -3}, {31, 7}}}, {0, 5}), {9, 8, -3, 7}},
      {"same column, but turned",
       Slot({{{29, 9}, {29, 8}, {31, -3}, {31, 7}}}, {0, 5}, SlotOrientation::kLandscape),
       {9, 8, -3, 7}},
  };
  for (const auto& [what, slot, moves] : cases) {
    // The lender sits in row 2, column 5, so a case borrows from it only if its own cell shares
    // one of these.
    std::vector<SlideFrame> slots = {slot, SharpSlot({2, 5})};
    ChooseSlotSides(slots, kDpi);
    EXPECT_EQ(Moves(slots[0]), moves) << what;
    // Strong sides keep their own offsets, whatever the other slot looks like.
    EXPECT_EQ(Moves(slots[1]), (std::array{6, 1, 1, -6})) << what;
  }
}

TEST(SlotSides, AColumnLendsItsFirstStrongestEdgeUnlessItIsBeyondTheSixth) {
  // Columns count from 0, so 6 is the seventh; it lends nothing, and neither does a slot without a
  // column.
  for (const auto& [column, move] : {std::array{0, 2}, {6, 0}, {kNone, 0}}) {
    std::vector<SlideFrame> slots;
    // The first slot has no left edge of its own. Two others tie at 80, and the earlier one, with
    // offset 2, is taken.
    for (const Edge left : {Edge{0, 9}, Edge{70, 1}, Edge{80, 2}, Edge{80, 3}}) {
      // The right edge is too weak to be the opposite side to go by, so only the column can move
      // the left one.
      slots.push_back(Slot({{left, {}, {40, 0}, {}}}, {0, column}));
    }
    ChooseSlotSides(slots, kDpi);
    EXPECT_EQ(Moves(slots[0])[0], move) << column;
  }
}

}  // namespace
}  // namespace vesparol
