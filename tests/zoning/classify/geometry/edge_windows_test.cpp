#include "zoning/classify/geometry/edge_windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "zoning/classify/common/geometry_page.h"

namespace vesparol::zoning {
namespace {

using test::GeometryPage;
using ::testing::DoubleEq;

constexpr Size kPage{160, 100};
// At 75 dpi.
constexpr int kNear = 2;
constexpr int kEdgeLimit = 5;

TEST(MeasureEdgeWindow, OnTheImageBorderTheBorderIsTheEdge) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  state.m_regions[0].m_isBackgroundLevel = false;
  page.Add({0, 4, 40, 45});
  // Columns 0 to 3 of every row lie 0 to 3 pixels from the marked left column.
  const EdgeDistances distances = MeasureEdgeWindow(state, 1, kNear, kEdgeLimit);
  EXPECT_THAT(distances.meanDistance, DoubleEq(1.5));
  EXPECT_THAT(distances.nearShare, DoubleEq(1));
}

TEST(MeasureEdgeWindow, InsideARectangularBackgroundTheBoxSidesAreTheEdges) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({10, 14, 40, 42});
  // Ten to thirteen columns from the page's left side.
  const EdgeDistances distances = MeasureEdgeWindow(state, 1, kNear, kEdgeLimit);
  EXPECT_THAT(distances.meanDistance, DoubleEq(11.5));
  EXPECT_EQ(distances.nearShare, 0);
}

TEST(MeasureRimWindow, AParentCoveringTheWholeWindowOffersNoEdge) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  page.Add({60, 80, 40, 50});
  const RimDistances rim = MeasureRimWindow(state, 1, 0, kEdgeLimit);
  EXPECT_EQ(rim.foundShare, 0);
  EXPECT_EQ(rim.meanDistance, kPage.width + kPage.height - 2);
  EXPECT_EQ(rim.nearShare, 0);
}

TEST(MeasureRimWindow, PixelsInsideTheParentMeasureToWhereItEnds) {
  GeometryPage page(kPage);
  ZoningState& state = page.Zone();
  RegionRecord& panel = page.Add({50, 60, 40, 50}, false);
  panel.m_isBackgroundLevel = true;
  // The right pixel lies next to the panel's outside, the left one two pixels from it.
  page.Add({58, 60, 45, 46});
  const RimDistances rim = MeasureRimWindow(state, 2, 1, kEdgeLimit);
  EXPECT_EQ(rim.foundShare, 1);
  EXPECT_THAT(rim.meanDistance, DoubleEq(1.5));
  EXPECT_EQ(rim.nearShare, 1);

  // A pixel outside the panel measures to the nearest pixel of it.
  page.Add({61, 63, 45, 46});
  const RimDistances outside = MeasureRimWindow(state, 3, 1, kEdgeLimit);
  EXPECT_EQ(outside.foundShare, 1);
  EXPECT_THAT(outside.meanDistance, DoubleEq(2.5));
}

}  // namespace
}  // namespace vesparol::zoning
