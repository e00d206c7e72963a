#include "zoning/final/postpass/touching_zones.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "regiontoolkit/shape_measures.h"
#include "zoning/final/postpass/overlap_merging.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi a square inch is 5625 pixels and half an inch 38.
constexpr Size kPage{200, 200};

ZoningState BlankPage() { return WhiteGrayPage(kPage); }

// Its own parent; histograms are left to be built.
RegionRecord& Add(ZoningState& state, const Box& box, RegionClass type) {
  return AddBoxRegion(state, box, type);
}

RegionRecord& AddText(ZoningState& state, const Box& box) {
  RegionRecord& text = Add(state, box, RegionClass::TEXT);
  text.m_fromText = true;
  return text;
}

std::vector<bool> Exclusions(const ZoningState& state) {
  std::vector<bool> excluded;
  for (const RegionRecord& region : state.m_regions) excluded.push_back(region.m_excluded);
  return excluded;
}

bool LeadsScores(const RegionRecord& region, RegionClass type) {
  for (int k = 0; k < kClassCount; ++k) {
    const auto other = static_cast<RegionClass>(k);
    if (other != type && region.m_scores[other] >= region.m_scores[type]) return false;
  }
  return true;
}

constexpr Box kPhoto{50, 150, 50, 150};  // 10000 pixels.

// A line of 10 rows lying 2 rows deep on the photo's bottom side shares 2 x 50 pixels of its 1000:
// at most a tenth, so they are cut away, and an L of 900 pixels remains. One column more, 1010
// pixels sharing 102, is over a tenth: the line stays whole and, overlapping the photo, is
// merged into it at the end. So is a line on a photo that is not a rectangle.
TEST(TouchingZones, ATextLineRunningALittleIntoAPhotoLosesTheSharedPixels) {
  struct Case {
    const char* name;
    int lineEnd;
    bool lShapedPhoto;
    bool trimmed;
  };
  const Case cases[] = {{"a tenth", 100, false, true},
                        {"over a tenth", 101, false, false},
                        {"photo not a rectangle", 100, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = BlankPage();
    RegionRecord& photo = Add(state, kPhoto, RegionClass::PHOTO);
    if (c.lShapedPhoto) {
      // The same pixels, but an outline of seven vertices.
      photo.m_outline = {{50, 50},   {150, 50}, {150, 150}, {100, 150},
                         {100, 150}, {50, 150}, {50, 50}};
    }
    AddText(state, {0, c.lineEnd, 148, 158}).m_fromText = false;
    ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 2u);
    const RegionRecord& line = state.m_regions[1];
    if (c.trimmed) {
      EXPECT_FALSE(line.m_excluded);
      EXPECT_EQ(line.m_area, 900);
      EXPECT_EQ(line.m_box, (Box{0, 100, 148, 158}));
      EXPECT_EQ(std::ssize(line.m_outline), 7);
      EXPECT_TRUE(line.m_fromText);
      ASSERT_TRUE(line.HasHistograms());
      EXPECT_EQ(line.m_histograms[0][255], 900);
      EXPECT_EQ(state.m_regions[0].m_area, 10000);
    } else {
      EXPECT_TRUE(line.m_excluded);
      EXPECT_EQ(line.m_area, c.lineEnd * 10);
      EXPECT_EQ(state.m_regions[0].m_area, 10000 + c.lineEnd * 10 - 2 * (c.lineEnd - 50));
    }
  }
}

// Beside the photo, sharing no pixel with it, a line is not cut, nor taken for a piece of text.
TEST(TouchingZones, ATextLineOnlyTouchingAPhotoIsLeftAlone) {
  ZoningState state = BlankPage();
  Add(state, kPhoto, RegionClass::PHOTO);
  AddText(state, {0, 100, 150, 160}).m_fromText = false;
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  const RegionRecord& line = state.m_regions[1];
  EXPECT_FALSE(line.m_excluded);
  EXPECT_FALSE(line.m_fromText);
  EXPECT_EQ(line.m_area, 1000);
  EXPECT_EQ(state.m_regions[0].m_area, 10000);
}

// Two blocks joined by a bridge along the photo's top row: cutting the bridge would leave two
// pieces, so the line is not trimmed, and the photo takes it in at the end.
TEST(TouchingZones, ATrimThatWouldCutTheLineInTwoIsNotMade) {
  ZoningState state = BlankPage();
  Add(state, kPhoto, RegionClass::PHOTO);
  RegionRecord line;
  for (int y = 40; y < 50; ++y) {
    line.m_runs.AppendRun(y, {0, 45});
    line.m_runs.AppendRun(y, {155, 200});
  }
  line.m_runs.AppendRun(50, {0, 200});
  line.m_box = {0, 200, 40, 51};
  line.m_outline = BoxOutline(line.m_box);
  line.m_area = 2 * 450 + 200;  // A tenth is 110 pixels; 100 are shared.
  line.m_type = RegionClass::TEXT;
  line.m_parent = 1;
  state.m_regions.push_back(line);
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  EXPECT_TRUE(state.m_regions[1].m_excluded);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::PHOTO);
}

constexpr Box kDrawing{20, 100, 20, 100};  // 6400 pixels, over a square inch.

// A drawing that came from text lines gathers lines of 80 x 10 stacked below it, each touching
// only the one before: its grown shape reaches the next. Three lines are 2400 pixels of text in a
// box of 80 x 110, more than a quarter of it: a table, whose children are excluded. Two lines
// are 1600 in 80 x 100, less than a quarter. A drawing not from text holds other content and is
// never a table.
TEST(TouchingZones, ADrawingGrowsThroughTouchingLinesAndBecomesATableWhenTheyFillIt) {
  struct Case {
    const char* name;
    int lines;
    bool drawingFromText;
    RegionClass type;
  };
  const Case cases[] = {{"three lines", 3, true, RegionClass::TABLE},
                        {"two lines", 2, true, RegionClass::DRAWING},
                        {"not from text", 3, false, RegionClass::DRAWING}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = BlankPage();
    RegionRecord& drawing = Add(state, kDrawing, RegionClass::DRAWING);
    drawing.m_fromText = c.drawingFromText;
    drawing.m_subType = 1;
    // Lines are added from the farthest, so that each is found only through the one above it.
    for (int k = c.lines - 1; k >= 0; --k) AddText(state, {20, 100, 100 + 10 * k, 110 + 10 * k});
    AddText(state, {150, 160, 150, 160}).m_parent = 0;  // A child far away.
    ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
    const RegionRecord& grown = state.m_regions[0];
    EXPECT_EQ(grown.m_type, c.type);
    EXPECT_EQ(grown.m_box, (Box{20, 100, 20, 100 + 10 * c.lines}));
    EXPECT_EQ(grown.m_area, 6400 + 800 * c.lines);
    EXPECT_EQ(std::ssize(grown.m_outline), 5);
    for (int k = 1; k <= c.lines; ++k) EXPECT_TRUE(state.m_regions[k].m_excluded);
    EXPECT_EQ(state.m_regions.back().m_excluded, c.type == RegionClass::TABLE);
    if (c.type == RegionClass::TABLE) {
      EXPECT_TRUE(LeadsScores(grown, RegionClass::TABLE));
    }
  }
}

// Two lines of 2960 pixels turn a corner around an 80 x 80 drawing from text lines: 12320
// text-like pixels in a box of 160 x 117 (18720) fill less than three quarters of it. But the
// text is more than a quarter of the text-like pixels and of the box: a table.
TEST(TouchingZones, ADrawingWhoseGrownBoxIsLooselyFilledIsATableByItsShareOfText) {
  ZoningState state = BlankPage();
  RegionRecord& drawing = Add(state, kDrawing, RegionClass::DRAWING);
  drawing.m_fromText = true;
  drawing.m_subType = 1;
  AddText(state, {100, 180, 20, 57});
  AddText(state, {143, 180, 57, 137});
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  const RegionRecord& grown = state.m_regions[0];
  EXPECT_EQ(grown.m_box, (Box{20, 180, 20, 137}));
  EXPECT_EQ(grown.m_area, 12320);
  EXPECT_EQ(grown.m_type, RegionClass::TABLE);
}

// A piece meeting the drawing only at its corner is taken in as well: the pixel beside the
// corner joins them, and the drawing's outline goes around both.
TEST(TouchingZones, ADrawingTakesInAPieceMeetingItAtACorner) {
  ZoningState state = BlankPage();
  Add(state, kDrawing, RegionClass::DRAWING);
  Add(state, {100, 110, 100, 110}, RegionClass::JUNK);
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  EXPECT_TRUE(state.m_regions[1].m_excluded);
  const RegionRecord& grown = state.m_regions[0];
  EXPECT_EQ(grown.m_box, (Box{20, 110, 20, 110}));
  EXPECT_EQ(grown.m_area, 6400 + 100 + 1);
  EXPECT_EQ(RunShapeArea(grown.m_runs, kPage), 6501);
}

// Large text, with both sides of half an inch or more, photos and backgrounds stand on their own;
// a drawing cut out of text does not grow, and neither does a small one.
TEST(TouchingZones, SomeNeighboursAndSomeDrawingsAreLeftAlone) {
  struct Case {
    const char* name;
    RegionClass neighbourType;
    Box neighbour;
    int drawingSubType;
    Box drawing;
    bool absorbed;
  };
  const Case cases[] = {
      {"small text", RegionClass::TEXT, {100, 137, 20, 57}, 0, kDrawing, true},
      {"large text", RegionClass::TEXT, {100, 138, 20, 58}, 0, kDrawing, false},
      {"photo", RegionClass::PHOTO, {100, 110, 20, 30}, 0, kDrawing, false},
      {"background", RegionClass::BACKGROUND, {100, 110, 20, 30}, 0, kDrawing, false},
      {"drawing cut from text", RegionClass::JUNK, {100, 110, 20, 30}, 2, kDrawing, false},
      {"small drawing", RegionClass::JUNK, {100, 110, 20, 30}, 0, {25, 100, 26, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = BlankPage();
    Add(state, c.drawing, RegionClass::DRAWING).m_subType = c.drawingSubType;
    Add(state, c.neighbour, c.neighbourType);
    ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_excluded, c.absorbed);
    EXPECT_EQ(state.m_regions[0].m_area, c.drawing.Area() + (c.absorbed ? c.neighbour.Area() : 0));
  }
}

// The text at index 0 may not take in the larger photo; the photo takes it in on its turn and
// stays a photo, its score raised. An identical pair of drawing and table becomes a table.
TEST(TouchingZones, OverlappingZonesMergeIntoTheLargerAndTakeTheMergedType) {
  ZoningState state = BlankPage();
  AddText(state, {40, 60, 40, 65});                  // 500 pixels, 150 of them on the photo.
  Add(state, {50, 90, 50, 70}, RegionClass::PHOTO);  // 800 pixels.
  Add(state, {120, 150, 120, 150}, RegionClass::DRAWING);
  Add(state, {120, 150, 120, 150}, RegionClass::TABLE);
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{true, false, false, true}));
  const RegionRecord& photo = state.m_regions[1];
  EXPECT_EQ(photo.m_type, RegionClass::PHOTO);
  EXPECT_TRUE(LeadsScores(photo, RegionClass::PHOTO));
  EXPECT_EQ(photo.m_box, (Box{40, 90, 40, 70}));
  // Their box of 50 x 30 less the corners that neither covers, 30 x 10 and 10 x 5.
  EXPECT_EQ(photo.m_area, 1500 - 300 - 50);
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TABLE);
  EXPECT_TRUE(LeadsScores(state.m_regions[2], RegionClass::TABLE));
}

// The first photo takes in the small one and grows to reach the large one, which then takes it
// in on its own turn: the grown box is the one that counts.
TEST(TouchingZones, AZoneThatGrewIsTakenInByALargerOneItNowReaches) {
  ZoningState state = BlankPage();
  Add(state, {10, 60, 10, 60}, RegionClass::PHOTO);    // 2500 pixels.
  Add(state, {70, 150, 15, 100}, RegionClass::PHOTO);  // 6800 pixels, clear of the first.
  Add(state, {55, 80, 20, 40}, RegionClass::PHOTO);    // 500 pixels, on both.
  ASSERT_EQ(MergeOverlappingZones(state), ZS_OK);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(state.m_regions[1].m_box, (Box{10, 150, 10, 100}));
}

// Boxes that overlap are not enough: the pixels must. A background takes no part.
TEST(TouchingZones, OnlySharedPixelsOutsideBackgroundsMerge) {
  ZoningState state = BlankPage();
  Add(state, kPage.Bounds(), RegionClass::BACKGROUND);
  RegionRecord& first = Add(state, {40, 80, 40, 80}, RegionClass::DRAWING);
  first.m_runs = {};
  for (int y = 40; y < 80; ++y) first.m_runs.AppendRun(y, {40, y < 50 ? 80 : 50});
  first.m_area = 40 * 10 + 30 * 10;  // An upside-down L.
  RegionRecord& second = Add(state, {55, 85, 55, 85}, RegionClass::DRAWING);
  second.m_runs = {};
  for (int y = 55; y < 85; ++y) second.m_runs.AppendRun(y, {y < 75 ? 75 : 55, 85});
  second.m_area = 10 * 20 + 30 * 10;  // An L the other way, in the first's box.
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  EXPECT_EQ(Exclusions(state), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(state.m_regions[0].m_area, kPage.width * kPage.height);
}

// The survivor's count already holds the absorbed pixels, so its own type wins unless the two
// covered the same pixels; of equal sums the group ranked first wins, and of two classes outside
// the four groups the larger, the survivor on a tie.
TEST(TouchingZones, TheMergedTypeRanksTextTableDrawingPhotoAndTheRest) {
  struct Case {
    RegionClass into;
    std::int64_t intoArea;
    RegionClass absorbed;
    std::int64_t absorbedArea;
    RegionClass merged;
  };
  const Case cases[] = {
      {RegionClass::PHOTO, 10000, RegionClass::TEXT, 400, RegionClass::PHOTO},
      {RegionClass::TEXT, 400, RegionClass::PHOTO, 400, RegionClass::TEXT},
      {RegionClass::TEXT, 399, RegionClass::TABLE, 400, RegionClass::TABLE},
      {RegionClass::DRAWING, 100, RegionClass::TABLE, 100, RegionClass::TABLE},
      {RegionClass::PHOTO, 100, RegionClass::DRAWING, 101, RegionClass::DRAWING},
      {RegionClass::PHOTO, 100, RegionClass::JUNK, 100, RegionClass::PHOTO},
      {RegionClass::JUNK, 101, RegionClass::PHOTO, 100, RegionClass::JUNK},
      {RegionClass::TEXT, 100, RegionClass::EQUATION, 101, RegionClass::EQUATION},
      {RegionClass::JUNK, 100, RegionClass::EQUATION, 100, RegionClass::JUNK},
      {RegionClass::JUNK, 99, RegionClass::EQUATION, 100, RegionClass::EQUATION},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MergedZoneType(c.into, c.intoArea, c.absorbed, c.absorbedArea), c.merged)
        << static_cast<int>(c.into) << " + " << static_cast<int>(c.absorbed);
  }
}

TEST(TouchingZones, ABlankImageChangesNothing) {
  ZoningState state;
  state.m_resolution = {75, 75};
  RegionRecord region;
  region.m_type = RegionClass::DRAWING;
  region.m_area = 10000;
  state.m_regions.push_back(region);
  ASSERT_EQ(MergeTouchingZones(state), ZS_OK);
  EXPECT_FALSE(state.m_regions[0].m_excluded);
}

}  // namespace
}  // namespace vesparol::zoning
