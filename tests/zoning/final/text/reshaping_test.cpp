#include "zoning/final/text/reshaping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "regiontoolkit/shape_record.h"
#include "support/drawn_map.h"
#include "support/noise.h"
#include "zoning/core/state.h"
#include "zoning/final/text/line_bands.h"
#include "zoning/final/text/line_detection.h"

namespace vesparol::zoning {
namespace {

// A white page of 300 x 200 pixels at 75 dpi under one page background at index 0. At 75 dpi a
// line is at most 11 pixels thick, and a JUNK line below 19 pixels both ways is a speck.
constexpr Size kPage{300, 200};
constexpr std::uint8_t kInkCode = 255;  // The darkest level; the paper is level 0, code 0.

ZoningState Page(RegionClassFlags flags = ALL_CLASS_FLAGS) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_levelMap = ByteMap(kPage, 0);
  state.m_levelCount = kLevelCount;
  state.m_flagSet = flags;
  RegionRecord page;
  page.ReplaceShape(test::BoxShape(kPage.Bounds()));
  page.m_type = RegionClass::BACKGROUND;
  page.m_parent = 0;
  state.m_regions.push_back(page);
  return state;
}

void Ink(ZoningState& state, const Box& box) {
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = kInkCode;
  }
}

// A solid stroke that came from text, with its score for its type. Returns its index.
int AddStroke(ZoningState& state, const Box& box, RegionClass type = RegionClass::TEXT) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_scores[type] = 1;
  region.m_fromText = true;
  region.m_partCount = 1;
  region.m_parent = 0;
  state.m_regions.push_back(region);
  Ink(state, box);
  return static_cast<int>(state.m_regions.size()) - 1;
}

// A stroke turned by the region's skew, with its outline's pixels inked. Returns its index.
int AddTurnedStroke(ZoningState& state, const OutlinePolygon& outline, double skew) {
  const std::optional<ShapeRecord> shape = ShapeFromOutline(outline, kPage);
  if (!shape) ADD_FAILURE() << "a stroke without rows";
  RegionRecord region;
  region.ReplaceShape(shape.value_or(ShapeRecord{}));
  region.m_skew = skew;
  region.m_type = RegionClass::TEXT;
  region.m_scores[RegionClass::TEXT] = 1;
  region.m_fromText = true;
  region.m_partCount = 1;
  region.m_parent = 0;
  ForEachPixel(region.m_runs, kPage.Bounds(),
               [&](int x, int y) { state.m_levelMap.At(x, y) = kInkCode; });
  state.m_regions.push_back(std::move(region));
  return static_cast<int>(state.m_regions.size()) - 1;
}

// A region that is no piece of a rule: an inked block of text, or any other kind.
int AddBlock(ZoningState& state, const Box& box, RegionClass type) {
  const int index = AddStroke(state, box, type);
  state.m_regions[index].m_fromText = false;
  return index;
}

void ExpectLine(const RegionRecord& line, const Box& box) {
  EXPECT_EQ(line.m_box, box);
  EXPECT_EQ(line.m_area, box.Area());
  EXPECT_EQ(line.m_type, RegionClass::DRAWING);
  EXPECT_EQ(line.m_subType, 2);
  EXPECT_FALSE(line.m_excluded);
}

// A line that took in pieces has a new shape, and histograms counted over it.
void ExpectMergedLine(const RegionRecord& line, const Box& box) {
  ExpectLine(line, box);
  EXPECT_TRUE(line.HasHistograms());
}

Box Transposed(const Box& box) { return {box.y0, box.y1, box.x0, box.x1}; }

TEST(ReshapeTextLikeRegions, TheFirstPieceOfABrokenRuleTakesInTheOthers) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "upright rule" : "level rule");
    const auto place = [&](const Box& box) { return vertical ? Transposed(box) : box; };
    ZoningState state = Page();
    AddStroke(state, place({20, 60, 50, 52}));
    AddStroke(state, place({80, 120, 50, 52}));
    AddStroke(state, place({140, 180, 50, 52}));
    ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
    ExpectMergedLine(state.m_regions[1], place({20, 180, 50, 52}));
    EXPECT_GT(state.m_regions[1].m_scores[RegionClass::DRAWING],
              state.m_regions[1].m_scores[RegionClass::TEXT]);
    EXPECT_TRUE(state.m_regions[2].m_excluded);
    EXPECT_TRUE(state.m_regions[3].m_excluded);
    EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);  // It contains the rule.
    EXPECT_FALSE(state.m_regions[0].m_excluded);
  }
}

// On a page turned by atan(0.05), a rule in three pieces two pixels thick descends one row every
// 20 columns (or, upright, moves one column left every 20 rows). The first piece's band is the
// strip of the turned frame between its two edges across the whole page, and cut back to the
// pieces' span it ends on the first piece's left (top) edge and the last piece's right (bottom)
// one.
TEST(ReshapeTextLikeRegions, ATurnedRuleIsJoinedAlongItsSkew) {
  struct TurnedRule {
    const char* name;
    OutlinePolygon pieces[3];
    OutlinePolygon joined;
    Box box;
  };
  // Level: across the rule y - x t runs from 39 to 41. The band's corners at x = 0 and x = 300,
  // (0, 41), (300, 56), (300, 54), (0, 39), move to x = 20 and x = 220: y rises by 1, falls by 4.
  // Upright: along the rule x + y t runs from 151 to 153. The corners at y = 200 and y = 0,
  // (141, 200), (143, 200), (153, 0), (151, 0), move to y = 180 and y = 20: x rises by 1, falls
  // by 1.
  const TurnedRule rules[] = {
      {"level",
       {Quadrilateral({20, 40}, {60, 42}, {60, 44}, {20, 42}),
        Quadrilateral({100, 44}, {140, 46}, {140, 48}, {100, 46}),
        Quadrilateral({180, 48}, {220, 50}, {220, 52}, {180, 50})},
       Quadrilateral({20, 42}, {220, 52}, {220, 50}, {20, 40}),
       {20, 220, 40, 52}},
      {"upright",
       {Quadrilateral({150, 20}, {152, 20}, {150, 60}, {148, 60}),
        Quadrilateral({147, 80}, {149, 80}, {147, 120}, {145, 120}),
        Quadrilateral({144, 140}, {146, 140}, {144, 180}, {142, 180})},
       Quadrilateral({142, 180}, {144, 180}, {152, 20}, {150, 20}),
       {142, 152, 20, 180}},
  };
  const double skew = std::atan(0.05);
  for (const TurnedRule& rule : rules) {
    SCOPED_TRACE(rule.name);
    ZoningState state = Page();
    for (const OutlinePolygon& piece : rule.pieces) AddTurnedStroke(state, piece, skew);
    ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
    const RegionRecord& line = state.m_regions[1];
    EXPECT_EQ(line.m_outline, rule.joined);
    EXPECT_EQ(line.m_box, rule.box);
    EXPECT_EQ(line.m_type, RegionClass::DRAWING);
    EXPECT_EQ(line.m_subType, 2);
    EXPECT_FALSE(line.m_excluded);
    EXPECT_TRUE(state.m_regions[2].m_excluded);
    EXPECT_TRUE(state.m_regions[3].m_excluded);
  }
}

TEST(ReshapeTextLikeRegions, AnObstacleInTheBandStopsTheLine) {
  struct Obstacle {
    const char* name;
    Box box;
    RegionClass type;
    bool fromText;
  };
  const Obstacle obstacles[] = {
      {"a block of text", {125, 135, 40, 60}, RegionClass::TEXT, false},
      {"a crossing upright line", {125, 127, 30, 70}, RegionClass::TEXT, true},
      {"a background panel of its own", {125, 135, 45, 57}, RegionClass::BACKGROUND, false},
  };
  for (const Obstacle& obstacle : obstacles) {
    SCOPED_TRACE(obstacle.name);
    ZoningState state = Page();
    AddStroke(state, {20, 60, 50, 52});
    AddStroke(state, {80, 120, 50, 52});
    const int beyond = AddStroke(state, {140, 180, 50, 52});
    const int block = obstacle.fromText ? AddStroke(state, obstacle.box, obstacle.type)
                                        : AddBlock(state, obstacle.box, obstacle.type);
    ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
    ExpectMergedLine(state.m_regions[1], {20, 120, 50, 52});
    EXPECT_TRUE(state.m_regions[2].m_excluded);
    // The piece beyond the obstacle is a line of its own, with nothing left to take in.
    ExpectLine(state.m_regions[beyond], {140, 180, 50, 52});
    EXPECT_FALSE(state.m_regions[block].m_excluded);
  }
}

TEST(ReshapeTextLikeRegions, APieceSeenByAnEarlierLineDoesNotJoinALaterOne) {
  ZoningState state = Page();
  AddStroke(state, {20, 60, 50, 52});                     // Stopped by the block.
  AddStroke(state, {20, 60, 80, 82});                     // Takes in its own piece.
  const int seen = AddStroke(state, {140, 180, 50, 52});  // In the first band only.
  const int own = AddStroke(state, {150, 190, 80, 82});   // In the second band.
  AddBlock(state, {100, 110, 40, 60}, RegionClass::TEXT);
  ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
  ExpectLine(state.m_regions[1], {20, 60, 50, 52});
  ExpectMergedLine(state.m_regions[2], {20, 190, 80, 82});
  EXPECT_TRUE(state.m_regions[own].m_excluded);
  ExpectLine(state.m_regions[seen], {140, 180, 50, 52});
}

TEST(ReshapeTextLikeRegions, ALoneLineIsRetypedAndComesBackIfExcluded) {
  struct LoneCase {
    const char* name;
    Box box;
    RegionClass type;
    RegionClassFlags flags;
    RegionClass expected;
  };
  const LoneCase cases[] = {
      {"a text stroke", {20, 60, 50, 52}, RegionClass::TEXT, ALL_CLASS_FLAGS, RegionClass::DRAWING},
      {"a junk stroke of 19 pixels",
       {20, 39, 50, 52},
       RegionClass::JUNK,
       ALL_CLASS_FLAGS,
       RegionClass::DRAWING},
      {"a junk speck of 18 pixels",
       {20, 38, 50, 52},
       RegionClass::JUNK,
       ALL_CLASS_FLAGS,
       RegionClass::JUNK},
      {"drawings not asked for", {20, 60, 50, 52}, RegionClass::TEXT, TEXT_FLAG, RegionClass::TEXT},
  };
  for (const LoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page(c.flags);
    const int line = AddStroke(state, c.box, c.type);
    state.m_regions[line].m_excluded = true;
    ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
    const RegionRecord& region = state.m_regions[line];
    EXPECT_EQ(region.m_box, c.box);
    EXPECT_EQ(region.m_type, c.expected);
    EXPECT_EQ(region.m_subType, 2);
    EXPECT_FALSE(region.m_excluded);
    if (c.expected == c.type) {
      EXPECT_EQ(region.m_scores[c.type], 1);  // Scores untouched.
    }
  }
}

TEST(ReshapeTextLikeRegions, PiecesMergeAlsoWhenDrawingsAreNotAskedFor) {
  ZoningState state = Page(TEXT_FLAG);
  AddStroke(state, {20, 60, 50, 52});
  AddStroke(state, {80, 120, 50, 52});
  ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 120, 50, 52}));
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
  EXPECT_TRUE(state.m_regions[2].m_excluded);
}

TEST(ReshapeTextLikeRegions, WhatIsNoLineIsLeftAlone) {
  struct NoLine {
    const char* name;
    Box box;
    RegionClass type;
    bool fromText;
    int parts;
    bool dotted;
  };
  const NoLine cases[] = {
      {"a photo", {20, 60, 50, 52}, RegionClass::PHOTO, true, 1, false},
      {"not from text", {20, 60, 50, 52}, RegionClass::TEXT, false, 1, false},
      {"two parts", {20, 60, 50, 52}, RegionClass::TEXT, true, 2, false},
      {"a blot of 12 x 12", {20, 32, 50, 62}, RegionClass::TEXT, true, 1, false},
      {"a dotted stroke", {20, 60, 50, 52}, RegionClass::TEXT, true, 1, true},
  };
  for (const NoLine& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    const int index = AddStroke(state, c.box, c.type);
    RegionRecord& region = state.m_regions[index];
    region.m_fromText = c.fromText;
    region.m_partCount = c.parts;
    if (c.dotted) {
      for (int x = c.box.x0 + 1; x < c.box.x1; x += 2) {
        for (int y = c.box.y0; y < c.box.y1; ++y) state.m_levelMap.At(x, y) = 0;
      }
    }
    ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
    EXPECT_EQ(state.m_regions[index].m_type, c.type);
    EXPECT_EQ(state.m_regions[index].m_subType, 0);
  }
}

// A stroke lying below the page, as a hostile list may hold, has a band without a row. It is left
// as it was, and the next line is still handled.
TEST(ReshapeTextLikeRegions, ABandWithoutARowLeavesTheRegionsAsTheyWere) {
  ZoningState state = Page();
  RegionRecord below;
  below.ReplaceShape(test::BoxShape({20, 60, 250, 252}));
  below.m_type = RegionClass::TEXT;
  below.m_fromText = true;
  below.m_parent = 0;
  state.m_regions.push_back(below);
  AddStroke(state, {20, 60, 50, 52});
  AddStroke(state, {80, 120, 50, 52});
  ASSERT_TRUE(DetectLines(state)[1].isLine);  // Without ink in the image, it is a solid line.
  ASSERT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
  EXPECT_EQ(state.m_regions[1].m_subType, 0);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 60, 250, 252}));
  ExpectMergedLine(state.m_regions[2], {20, 120, 50, 52});
}

TEST(ReshapeTextLikeRegions, AnEmptyListIsDone) {
  ZoningState state;
  EXPECT_EQ(ReshapeTextLikeRegions(state), ZS_OK);
}

TEST(LineDetection, MeanAbsoluteStepOfTheDarkCounts) {
  const auto bins = [](std::vector<int> dark) {
    std::vector<ProfileBin> profile;
    for (const int count : dark) profile.push_back({.shapeCount = 10, .darkCount = count});
    return profile;
  };
  EXPECT_EQ(MeanAbsoluteStep(bins({})), 0);
  EXPECT_EQ(MeanAbsoluteStep(bins({7})), 0);
  EXPECT_EQ(MeanAbsoluteStep(bins({2, 2, 2})), 0);
  EXPECT_EQ(MeanAbsoluteStep(bins({1, 3, 2})), 1.5);
}

TEST(LineBands, RunListOverlapCountsCommonPixelsAndTheirExtent) {
  const RunShape a = test::DrawRuns({"####..", "..####", "......"});
  const RunShape b = test::DrawRuns({"..####", "...#..", "######"});
  const RunListOverlap overlap = MeasureRunListOverlap({a, {0, 6, 0, 2}}, {b, {0, 6, 0, 3}});
  EXPECT_EQ(overlap.count, 3);
  EXPECT_EQ(overlap.extent, (Box{2, 4, 0, 2}));
  // The nearer right side bounds the columns searched.
  EXPECT_EQ(MeasureRunListOverlap({a, {0, 3, 0, 2}}, {b, {0, 6, 0, 3}}).count, 1);
  EXPECT_FALSE(MeasureRunListOverlap({a, {0, 6, 0, 2}}, {b, {0, 6, 2, 3}}).Found());
}

bool Covers(const RunShape& shape, int x, int y) {
  for (const Range& run : shape.Row(y)) {
    if (run.start <= x && x < run.end) return true;
  }
  return false;
}

// Rows of several runs, some left of column 0, and boxes that cut the shapes: walking the runs in
// pairs finds what a pixel-by-pixel look at the rows and columns searched finds.
TEST(LineBands, RunListOverlapEqualsAPixelByPixelCount) {
  test::Noise noise(11);
  const auto randomShape = [&](Point origin) {
    test::Picture rows(8, std::string(24, '.'));
    for (std::string& row : rows) {
      for (char& pixel : row) pixel = noise.Chance(55) ? '#' : '.';
    }
    return test::DrawRuns(rows, origin);
  };
  for (int trial = 0; trial < 50; ++trial) {
    const RunShape a = randomShape({noise.Between(-4, 4), noise.Between(0, 3)});
    const RunShape b = randomShape({noise.Between(-4, 4), noise.Between(0, 3)});
    const Box boxA{noise.Between(-4, 4), noise.Between(10, 28), noise.Between(0, 3),
                   noise.Between(6, 11)};
    const Box boxB{noise.Between(-4, 4), noise.Between(10, 28), noise.Between(0, 3),
                   noise.Between(6, 11)};
    std::int64_t count = 0;
    Box extent;
    for (int y = std::max(boxA.y0, boxB.y0); y < std::min(boxA.y1, boxB.y1); ++y) {
      for (int x = 0; x < std::min(boxA.x1, boxB.x1); ++x) {
        if (!Covers(a, x, y) || !Covers(b, x, y)) continue;
        const Box pixel{x, x + 1, y, y + 1};
        extent = count == 0 ? pixel : Union(extent, pixel);
        ++count;
      }
    }
    const RunListOverlap overlap = MeasureRunListOverlap({a, boxA}, {b, boxB});
    ASSERT_EQ(overlap.count, count) << "trial " << trial;
    if (count > 0) {
      ASSERT_EQ(overlap.extent, extent) << "trial " << trial;
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
