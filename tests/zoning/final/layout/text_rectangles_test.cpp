#include "zoning/final/layout/text_rectangles.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{300, 300};

// A column of text in the box (10, 110, 10, 50) whose right side is ragged: 3,550 pixels of the
// 4,000 in its rectangle, a fill of 0.8875.
const OutlinePolygon kRaggedColumn{{10, 10},  {110, 10}, {110, 20}, {90, 20}, {90, 35},
                                   {100, 35}, {100, 50}, {10, 50},  {10, 10}};
// The same box with a notch of 10 x 10 at the bottom right: 3,900 pixels, a fill of 0.975.
const OutlinePolygon kNotchedColumn{{10, 10},  {110, 10}, {110, 40}, {100, 40},
                                    {100, 50}, {10, 50},  {10, 10}};
constexpr Box kColumnBox{10, 110, 10, 50};

// Without runs where the outline crosses no row of the page.
RegionRecord Shaped(const OutlinePolygon& outline, RegionClass type, int parent = 0) {
  return ShapedRegion(outline, type, parent, kPage);
}

RegionRecord Boxed(const Box& box, RegionClass type, int parent = 0) {
  return Shaped(BoxOutline(box), type, parent);
}

// A white page at 75 dpi, where a region may stick out of the rectangle by 113 pixels, under a
// background region that is the parent of every other.
ZoningState Page(std::vector<RegionRecord> regions) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_regions.push_back(Boxed(kPage.Bounds(), RegionClass::BACKGROUND));
  for (RegionRecord& region : regions) state.m_regions.push_back(std::move(region));
  return state;
}

// An upright rectangle from its bottom-left corner.
void ExpectRectangle(const RegionRecord& region, const Box& box) {
  EXPECT_EQ(region.m_outline,
            Quadrilateral({box.x0, box.y1}, {box.x1, box.y1}, {box.x1, box.y0}, {box.x0, box.y0}));
  EXPECT_EQ(region.m_box, box);
  EXPECT_EQ(region.m_area, box.Area());
  ASSERT_TRUE(region.HasHistograms());
  EXPECT_EQ(region.m_histograms[0][255], box.Area());
}

TEST(TextRectangles, AColumnTakesTheLinesInsideItsRectangle) {
  std::vector<RegionRecord> regions;
  regions.push_back(Boxed({12, 108, 11, 19}, RegionClass::TEXT));
  regions.push_back(Shaped(kRaggedColumn, RegionClass::TEXT));
  regions.push_back(Boxed({12, 88, 26, 34}, RegionClass::TEXT));
  regions.push_back(Boxed({12, 98, 41, 49}, RegionClass::TEXT));
  // A second column further down, after the absorbed lines, with a line of its own as child.
  OutlinePolygon second = Translated(kRaggedColumn, {140, 90});
  regions.push_back(Shaped(second, RegionClass::TEXT));
  regions.push_back(Boxed({152, 248, 101, 109}, RegionClass::TEXT, 5));
  ZoningState state = Page(std::move(regions));
  state.m_groupIds = {10, 11, 12, 13, 14, 15, 16};

  ASSERT_EQ(AbsorbIntoTextRectangles(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 3u);
  ExpectRectangle(state.m_regions[1], kColumnBox);
  ExpectRectangle(state.m_regions[2], {150, 250, 100, 140});
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TEXT);
  EXPECT_EQ(state.m_regions[2].m_parent, 0);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{10, 12, 15}));
}

enum class Outcome {
  kUnchanged,  // The column keeps its outline and the neighbour stays.
  kAbsorbed,   // The column is its rectangle and the neighbour is gone.
  kPassedOver  // The column is its rectangle and the neighbour stays.
};

struct NeighbourCase {
  const char* name;
  Box box;
  RegionClass type;
  Outcome outcome;
  int textSize = 0;  // The column's is 100.
  const OutlinePolygon* column = &kRaggedColumn;
  bool excluded = false;
  bool container = false;
  bool parentOfColumn = false;
};

TEST(TextRectangles, EveryRegionReachingInMustBeTextOfTheBlock) {
  const NeighbourCase cases[] = {
      {"a photo on one pixel", {109, 150, 49, 80}, RegionClass::PHOTO, Outcome::kUnchanged},
      {"text half inside", {100, 120, 20, 30}, RegionClass::TEXT, Outcome::kUnchanged},
      // 1,000 pixels, 30 or 60 of them outside: 95 % must be inside.
      {"30 of 1,000 outside", {13, 113, 20, 30}, RegionClass::TEXT, Outcome::kAbsorbed},
      {"60 of 1,000 outside", {16, 116, 20, 30}, RegionClass::TEXT, Outcome::kUnchanged},
      // 3,000 pixels: 90 outside are within the margin of 113, 150 are not, though 95 % is in.
      {"90 of 3,000 outside", {13, 113, 12, 42}, RegionClass::TEXT, Outcome::kAbsorbed},
      {"150 of 3,000 outside", {15, 115, 12, 42}, RegionClass::TEXT, Outcome::kUnchanged},
      // At a fill of 0.8875 text 1.7 times as large goes only as a sliver of the rectangle.
      {"larger text, share 0.1", {20, 60, 20, 30}, RegionClass::TEXT, Outcome::kUnchanged, 170},
      {"larger text, share 0.04", {20, 36, 20, 30}, RegionClass::TEXT, Outcome::kAbsorbed, 170},
      {"larger text, share 0.05", {20, 40, 20, 30}, RegionClass::TEXT, Outcome::kAbsorbed, 200},
      {"twice as large", {20, 60, 20, 30}, RegionClass::TEXT, Outcome::kUnchanged, 200},
      {"twice as large, fill 0.975",
       {20, 60, 20, 30},
       RegionClass::TEXT,
       Outcome::kAbsorbed,
       200,
       &kNotchedColumn},
      {"smaller text", {20, 60, 20, 30}, RegionClass::TEXT, Outcome::kAbsorbed, 50},
      {"an excluded photo",
       {20, 60, 20, 30},
       RegionClass::PHOTO,
       Outcome::kPassedOver,
       0,
       &kRaggedColumn,
       true},
      {"junk", {20, 60, 20, 30}, RegionClass::JUNK, Outcome::kPassedOver},
      {"a background", {20, 60, 20, 30}, RegionClass::BACKGROUND, Outcome::kPassedOver},
      {"a container",
       {20, 60, 20, 30},
       RegionClass::PHOTO,
       Outcome::kPassedOver,
       0,
       &kRaggedColumn,
       false,
       true},
      {"the column's parent",
       {0, 200, 0, 200},
       RegionClass::PHOTO,
       Outcome::kPassedOver,
       0,
       &kRaggedColumn,
       false,
       false,
       true},
  };
  for (const NeighbourCase& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord column = Shaped(*c.column, RegionClass::TEXT, c.parentOfColumn ? 2 : 0);
    column.m_textSize = 100;
    RegionRecord neighbour = Boxed(c.box, c.type);
    neighbour.m_textSize = c.textSize;
    neighbour.m_excluded = c.excluded;
    neighbour.m_isContainer = c.container;
    ZoningState state = Page({column, neighbour});

    ASSERT_EQ(AbsorbIntoTextRectangles(state), ZS_OK);

    ASSERT_EQ(state.m_regions.size(), c.outcome == Outcome::kAbsorbed ? 2u : 3u);
    if (c.outcome == Outcome::kUnchanged) {
      EXPECT_EQ(state.m_regions[1].m_outline, *c.column);
      EXPECT_EQ(state.m_regions[2].m_box, c.box);
    } else {
      ExpectRectangle(state.m_regions[1], kColumnBox);
      EXPECT_EQ(state.m_regions[1].m_textSize, 100);
    }
  }
}

TEST(TextRectangles, TheFillOfTheBlockSetsHowMuchLargerTextFits) {
  // The column's box with a notch at the bottom right of 10 x 20, 20 x 20 or 40 x 20 pixels.
  const OutlinePolygon fill95{{10, 10},  {110, 10}, {110, 30}, {100, 30},
                              {100, 50}, {10, 50},  {10, 10}};
  const OutlinePolygon fill90{{10, 10}, {110, 10}, {110, 30}, {90, 30},
                              {90, 50}, {10, 50},  {10, 10}};
  const OutlinePolygon fill80{{10, 10}, {110, 10}, {110, 30}, {70, 30},
                              {70, 50}, {10, 50},  {10, 10}};
  struct Case {
    const char* name;
    const OutlinePolygon& column;
    int columnSize;
    int lineSize;
    bool absorbed;
  };
  // Each fill on a band's lower edge takes text one band further than the band below would.
  const Case cases[] = {
      {"a step of 1.1 at a fill of 0.95", fill95, 100, 210, true},
      {"a step of 0.8 at a fill of 0.9", fill90, 100, 180, true},
      {"a step of 0.5 at a fill of 0.8", fill80, 100, 150, true},
      // 500 / 300 - 1 lies between 0.666666 and 0.666667.
      {"a step of two thirds at a fill of 0.8875", kRaggedColumn, 300, 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord column = Shaped(c.column, RegionClass::TEXT);
    column.m_textSize = c.columnSize;
    // 400 pixels, a share of 0.1 of the rectangle.
    RegionRecord line = Boxed({20, 60, 20, 30}, RegionClass::TEXT);
    line.m_textSize = c.lineSize;
    ZoningState state = Page({column, line});
    ASSERT_EQ(AbsorbIntoTextRectangles(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), c.absorbed ? 2u : 3u);
    if (c.absorbed) {
      ExpectRectangle(state.m_regions[1], kColumnBox);
    } else {
      EXPECT_EQ(state.m_regions[1].m_outline, c.column);
    }
  }
}

TEST(TextRectangles, RectanglesAndUnusableRegionsAreNoCandidates) {
  struct Case {
    const char* name;
    RegionRecord candidate;
  };
  RegionRecord rectangle = Boxed(kColumnBox, RegionClass::TEXT);
  RegionRecord photo = Shaped(kRaggedColumn, RegionClass::PHOTO);
  RegionRecord excluded = Shaped(kRaggedColumn, RegionClass::TEXT);
  excluded.m_excluded = true;
  RegionRecord noBox = Shaped(kRaggedColumn, RegionClass::TEXT);
  noBox.m_box = {10, 10, 10, 50};
  const Case cases[] = {
      {"a rectangle", rectangle},
      {"a photo", photo},
      {"an excluded column", excluded},
      {"an empty box", noBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page({c.candidate, Boxed({12, 88, 26, 34}, RegionClass::TEXT)});
    ASSERT_EQ(AbsorbIntoTextRectangles(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 3u);
    EXPECT_EQ(state.m_regions[1].m_outline, c.candidate.m_outline);
    EXPECT_FALSE(state.m_regions[1].HasHistograms());
  }
}

TEST(TextRectangles, ARectangleOffThePageIsPassedOver) {
  // The first column lies below the page, so its rectangle crosses no row of it; the pass goes
  // on to the second.
  ZoningState state =
      Page({Shaped(Translated(kRaggedColumn, {0, 400}), RegionClass::TEXT),
            Shaped(kRaggedColumn, RegionClass::TEXT), Boxed({12, 88, 26, 34}, RegionClass::TEXT)});
  const OutlinePolygon offPage = state.m_regions[1].m_outline;
  ASSERT_EQ(AbsorbIntoTextRectangles(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[1].m_outline, offPage);
  ExpectRectangle(state.m_regions[2], kColumnBox);
}

}  // namespace
}  // namespace vesparol::zoning
