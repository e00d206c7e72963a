#include "zoning/core/skew_evidence.h"

#include <gtest/gtest.h>

namespace vesparol::zoning {
namespace {

// With a least support of 10 the share of 0.7 eases from 50 on to 0.9, from 100 on to 0.8 and
// from 200 on to 0.75 of the limit: 0.7 x 300 = 210 eases to 157.5, rounded away from 0.
TEST(SkewEvidence, TheLimitEasesForLongSides) {
  const SkewUnits units{75, 10};
  struct Case {
    int span;
    int limit;
  };
  for (const Case c : {Case{50, 35}, Case{100, 63}, Case{200, 112}, Case{300, 158}}) {
    EXPECT_EQ(AcceptanceLimitForSpan(c.span, units), c.limit) << c.span;
  }
  // Only the measured sides count: top and bottom of a 100 x 40 crop, or its left side alone.
  EXPECT_EQ(AcceptanceLimit({100, 40}, kTopEdge | kBottomEdge, units), 112);
  EXPECT_EQ(AcceptanceLimit({100, 40}, kLeftEdge, units), 28);
  EXPECT_TRUE(IsAccepted(28, 28, units));
  EXPECT_FALSE(IsAccepted(9, 5, units));
}

TEST(SkewEvidence, BorderEdgesAreTheSidesOnTheImageBorder) {
  const Size image{100, 80};
  EXPECT_EQ(BorderEdges({.x0 = 0, .x1 = 50, .y0 = 0, .y1 = 40}, image), kTopEdge | kLeftEdge);
  EXPECT_EQ(BorderEdges({.x0 = 50, .x1 = 100, .y0 = 40, .y1 = 80}, image),
            kBottomEdge | kRightEdge);
  EXPECT_EQ(BorderEdges({.x0 = 10, .x1 = 90, .y0 = 10, .y1 = 70}, image), 0);
}

}  // namespace
}  // namespace vesparol::zoning
