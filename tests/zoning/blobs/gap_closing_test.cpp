/*
 * Draws three single pixels on one row and checks that closing widens them before it fills short
 * gaps, leaving the step count and gap limits in the state.
 */
#include "zoning/blobs/gap_closing.h"

#include <gtest/gtest.h>

namespace vesparol::zoning {
namespace {

TEST(CloseLabelMapGaps, At75DpiDilatesOnePixelAndClosesThreePixelGaps) {
  ZoningState state;
  state.m_gray = ByteMap({40, 40});
  state.m_resolution = {75, 75};
  state.m_labelMap = LabelMap({40, 40});
  state.m_labelMap.At(10, 20) = kLabelForeground;
  state.m_labelMap.At(16, 20) = kLabelForeground;
  state.m_labelMap.At(30, 20) = kLabelForeground;
  // The call changes the label map in place, so the comparison with preClosing needs a copy taken
  // first.
  const LabelMap before = state.m_labelMap;
  const ClosedGaps closed = CloseLabelMapGaps(state);
  // RoundHalfAway(1.5) = 2 steps, lowered to 1; the gap is RoundHalfAway(3.0).
  EXPECT_EQ(state.m_dilationSteps, 1);
  EXPECT_EQ(state.m_rowGapLimit, 3);
  EXPECT_EQ(state.m_columnGapLimit, 3);
  EXPECT_EQ(closed.rowLength, 3);
  EXPECT_EQ(closed.preClosing, before);
  // Dilated to columns 9-11 and 15-17, the gap 12-14 closes; 18-28 stays open.
  for (int x = 9; x < 18; ++x) EXPECT_EQ(state.m_labelMap.At(x, 20), kLabelForeground) << x;
  EXPECT_EQ(state.m_labelMap.At(18, 20), kLabelBackground);
  // The diagonal neighbour of (30, 20) is set, so a step grows a square; row 18 is two away,
  // beyond one step.
  EXPECT_EQ(state.m_labelMap.At(29, 19), kLabelForeground);
  EXPECT_EQ(state.m_labelMap.At(30, 18), kLabelBackground);
}

}  // namespace
}  // namespace vesparol::zoning
