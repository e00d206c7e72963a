#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"
#include "zoning/final/text/text_containers.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{120, 80};
constexpr Box kHostBox{10, 60, 10, 40};
// The host's box with a needless vertex on its top side, as a rectangle fitted to an outline can
// leave it.
const OutlinePolygon kHostOutline{{10, 10}, {30, 10}, {60, 10}, {60, 40}, {10, 40}, {10, 10}};
// Of the box (10, 50, 10, 30), less its bottom right quarter.
const OutlinePolygon kNotchedLine{{10, 10}, {50, 10}, {50, 20}, {30, 20},
                                  {30, 30}, {10, 30}, {10, 10}};

ZoningState Page() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_regions.push_back({});
  state.m_regions[0].ReplaceShape(test::BoxShape(kPage.Bounds()));
  state.m_regions[0].m_type = RegionClass::BACKGROUND;
  return state;
}

RegionRecord Shaped(const OutlinePolygon& outline, RegionClass type, int parent = 0) {
  return ShapedRegion(outline, type, parent, kPage);
}

RegionRecord Boxed(const Box& box, RegionClass type, int parent = 0) {
  return Shaped(BoxOutline(box), type, parent);
}

// ---- Nested text.

// The second region before the host takes the first one's place when that leaves, and is looked
// at there.
TEST(RemoveNestedText, TextLyingOnTextLeavesAndItsHostIsTracedAgain) {
  ZoningState state = Page();
  state.m_regions.push_back(Boxed({20, 30, 20, 30}, RegionClass::TEXT));  // Before its host.
  state.m_regions.push_back(Boxed({32, 38, 20, 30}, RegionClass::TEXT));  // So is this one.
  state.m_regions.push_back(Shaped(kHostOutline, RegionClass::TEXT));
  state.m_regions.push_back(Boxed({40, 50, 15, 25}, RegionClass::TEXT));  // After it.
  state.m_groupIds = {0, 1, 2, 3, 4};

  ASSERT_EQ(RemoveNestedText(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 2u);
  const RegionRecord& host = state.m_regions[1];
  EXPECT_EQ(host.m_outline, BoxOutline(kHostBox));
  EXPECT_EQ(host.m_box, kHostBox);
  EXPECT_EQ(host.m_area, kHostBox.Area());
  EXPECT_EQ(host.m_runs, test::BoxShape(kHostBox).m_runs);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{0, 3}));
}

// Traced again, the host would keep only its left piece, and the right one would be lost: both
// regions stay as they are.
TEST(RemoveNestedText, LeavesBothWhenTheHostIsInPieces) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kHostOutline, RegionClass::TEXT));
  const RunShape pieces = test::DrawRuns({"######....######", "######....######"}, {10, 10});
  state.m_regions[1].m_runs = pieces;
  state.m_regions[1].m_area = 24;
  state.m_regions.push_back(Boxed({11, 13, 10, 12}, RegionClass::TEXT));

  ASSERT_EQ(RemoveNestedText(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_outline, kHostOutline);
  EXPECT_EQ(state.m_regions[1].m_runs, pieces);
  EXPECT_EQ(state.m_regions[1].m_area, 24);
}

TEST(RemoveNestedText, AContainerHostKeepsItsShape) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kHostOutline, RegionClass::TEXT));
  state.m_regions[1].m_isContainer = true;
  state.m_regions.push_back(Boxed({20, 30, 20, 30}, RegionClass::TEXT));

  ASSERT_EQ(RemoveNestedText(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_EQ(state.m_regions[1].m_outline, kHostOutline);
}

// A box without pixels on the host's side overlaps no box, yet lies in the host's.
TEST(RemoveNestedText, TextWhoseBoxHasNoPixelsStillFindsItsHost) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kHostOutline, RegionClass::TEXT));
  state.m_regions[1].m_isContainer = true;
  state.m_regions.push_back(Boxed({20, 30, 20, 30}, RegionClass::TEXT));
  state.m_regions[2].m_box = {60, 60, 20, 30};

  ASSERT_EQ(RemoveNestedText(state), ZS_OK);

  EXPECT_EQ(state.m_regions.size(), 2u);
}

TEST(RemoveNestedText, KeepsTextThatIsNotWhollyOnVisibleText) {
  struct Case {
    const char* name;
    RegionClass hostType;
    bool hostExcluded;
    Box inner;
    bool hostRunsLeaveItOut;
  };
  const Case cases[] = {
      {"on a picture", RegionClass::PHOTO, false, {20, 30, 20, 30}, false},
      {"on excluded text", RegionClass::TEXT, true, {20, 30, 20, 30}, false},
      {"reaching out of the host", RegionClass::TEXT, false, {50, 70, 20, 30}, false},
      {"in a hole of the host's pixels", RegionClass::TEXT, false, {20, 30, 20, 30}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    state.m_regions.push_back(Shaped(kHostOutline, c.hostType));
    state.m_regions[1].m_excluded = c.hostExcluded;
    if (c.hostRunsLeaveItOut) {
      state.m_regions[1].m_runs = test::DrawRuns({"##########"}, {10, 10});
      state.m_regions[1].m_area = 10;
    }
    state.m_regions.push_back(Boxed(c.inner, RegionClass::TEXT));

    ASSERT_EQ(RemoveNestedText(state), ZS_OK);

    ASSERT_EQ(state.m_regions.size(), 3u);
    EXPECT_EQ(state.m_regions[1].m_outline, kHostOutline);
  }
}

// ---- Straightening.

// An upright rectangle from its bottom-left corner, with histograms counted over it.
void ExpectRectangle(const RegionRecord& region, const Box& box) {
  EXPECT_EQ(region.m_outline,
            Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0}));
  EXPECT_EQ(region.m_box, box);
  EXPECT_EQ(region.m_area, box.Area());
  ASSERT_TRUE(region.HasHistograms());
  EXPECT_EQ(region.m_histograms[0][255], box.Area());
}

TEST(StraightenTextRectangles, AnUprightLineBecomesItsBox) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kNotchedLine, RegionClass::TEXT));

  ASSERT_EQ(StraightenTextRectangles(state), ZS_OK);

  ExpectRectangle(state.m_regions[1], {10, 50, 10, 30});
}

// With t = 0.1 the vertices give u = x + t y from 11 to 52 and v = y - t x from 5 to 29. The
// corners (u, v) = (11, 29), (52, 29), (52, 5) and (11, 5) lie at x = (u - t v) / 1.01 and
// y = (t u + v) / 1.01, rounded: (8, 30), (49, 34), (51, 10) and (10, 6).
TEST(StraightenTextRectangles, ATurnedLineBecomesItsRectangleAtItsSkew) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kNotchedLine, RegionClass::TEXT));
  state.m_regions[1].m_skew = std::atan(0.1);

  ASSERT_EQ(StraightenTextRectangles(state), ZS_OK);

  const RegionRecord& line = state.m_regions[1];
  EXPECT_EQ(line.m_outline, Quadrilateral({8, 30}, {49, 34}, {51, 10}, {10, 6}));
  EXPECT_EQ(line.m_box, (Box{8, 51, 6, 34}));
  const std::optional<ShapeRecord> expected = ShapeFromOutline(line.m_outline, kPage);
  ASSERT_TRUE(expected);
  EXPECT_EQ(line.m_runs, expected->m_runs);
  EXPECT_EQ(line.m_area, expected->m_area);
}

// A neighbour in the notch would be overlapped by the box.
TEST(StraightenTextRectangles, OnlyAVisibleNeighbourOfSubstanceBlocksTheRectangle) {
  struct Case {
    const char* name;
    RegionClass type;
    int parent;
    bool excluded;
    bool blocks;
  };
  const Case cases[] = {
      {"text", RegionClass::TEXT, 0, false, true},
      {"a drawing", RegionClass::DRAWING, 0, false, true},
      {"a child of the line", RegionClass::TEXT, 1, false, false},
      {"junk", RegionClass::JUNK, 0, false, false},
      {"a background", RegionClass::BACKGROUND, 0, false, false},
      {"excluded text", RegionClass::TEXT, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    state.m_regions.push_back(Shaped(kNotchedLine, RegionClass::TEXT));
    state.m_regions.push_back(Boxed({35, 45, 22, 28}, c.type, c.parent));
    state.m_regions[2].m_excluded = c.excluded;

    ASSERT_EQ(StraightenTextRectangles(state), ZS_OK);

    if (c.blocks) {
      EXPECT_EQ(state.m_regions[1].m_outline, kNotchedLine);
    } else {
      ExpectRectangle(state.m_regions[1], {10, 50, 10, 30});
    }
  }
}

// Its box reaches over the line's box, but its pixels stay above and to the right of it.
TEST(StraightenTextRectangles, ANeighbourWhosePixelsLieOutsideDoesNotBlock) {
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(kNotchedLine, RegionClass::TEXT));
  state.m_regions.push_back(
      Shaped({{5, 2}, {70, 2}, {70, 40}, {55, 40}, {55, 6}, {5, 6}, {5, 2}}, RegionClass::DRAWING));

  ASSERT_EQ(StraightenTextRectangles(state), ZS_OK);

  ExpectRectangle(state.m_regions[1], {10, 50, 10, 30});
}

// Five vertices are taken for a rectangle whatever they draw, and an outline that encloses
// nothing has no rectangle; the regions after them are still straightened.
TEST(StraightenTextRectangles, LeavesFiveVertexAndEmptyOutlines) {
  const OutlinePolygon triangle{{10, 40}, {40, 40}, {40, 70}, {25, 55}, {10, 40}};
  const OutlinePolygon flat{{70, 20}, {80, 20}, {90, 20}, {80, 20}, {70, 20}, {70, 20}};
  ZoningState state = Page();
  state.m_regions.push_back(Shaped(triangle, RegionClass::TEXT));
  state.m_regions.push_back(Shaped(flat, RegionClass::TEXT));
  state.m_regions.push_back(Shaped(kNotchedLine, RegionClass::TEXT));

  ASSERT_EQ(StraightenTextRectangles(state), ZS_OK);

  EXPECT_EQ(state.m_regions[1].m_outline, triangle);
  EXPECT_EQ(state.m_regions[2].m_outline, flat);
  ExpectRectangle(state.m_regions[3], {10, 50, 10, 30});
}

}  // namespace
}  // namespace vesparol::zoning
