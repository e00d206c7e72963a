#include "zoning/classify/text/text_line_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <utility>
#include <vector>

#include "support/drawn_map.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;

constexpr int kDpi = 75;
constexpr Size kPage{300, 200};

// Five lines of text 8 pixels high at a pitch of 14, made of two-pixel strokes two apart, each
// line shifted by two against the one above.
constexpr int kLines = 5;
constexpr int kLineHeight = 8;
constexpr int kLinePitch = 14;
constexpr Box kInk{40, 240, 40, 40 + 4 * kLinePitch + kLineHeight};
constexpr Box kTextBox{36, 244, 36, 108};

double ScoreSum(const RegionRecord& region) {
  return std::accumulate(region.m_scores.byClass.begin(), region.m_scores.byClass.end(), 0.0);
}

// Lines of text from `top` down, 6 pixels apart, of the given heights, each made of vertical
// two-pixel strokes two apart across the ink box's width and shifted by two against the line
// above.
std::vector<Box> TextLines(std::initializer_list<int> heights, int top) {
  std::vector<Box> strokes;
  int line = 0;
  for (const int height : heights) {
    for (int x = kInk.x0 + 2 * (line % 2); x + 1 < kInk.x1; x += 4) {
      strokes.push_back({x, x + 2, top, top + height});
    }
    top += height + kLinePitch - kLineHeight;
    ++line;
  }
  return strokes;
}

// Columns of vertical text 8 pixels wide at a pitch of 14 from `left`, down the given rows: each
// a ladder of two-pixel rungs, four wide, that step from one half of the column to the other.
std::vector<Box> TextColumns(int count, int left, Range rows) {
  std::vector<Box> rungs;
  for (int column = 0; column < count; ++column) {
    for (int y = rows.start, half = 0; y + 1 < rows.end; y += 2, half = 1 - half) {
      const int x = left + column * kLinePitch + 4 * half;
      rungs.push_back({x, x + 4, y, y + 2});
    }
  }
  return rungs;
}

// Black ink on white paper; region 0 is the page's background level and its own parent.
struct Page {
  ZoningState state;
  int paperLevel = 0;

  explicit Page(bool withText = true)
      : Page(withText ? TextLines({8, 8, 8, 8, 8}, kInk.y0) : std::vector<Box>{}) {}

  explicit Page(const std::vector<Box>& ink) {
    std::vector<std::uint8_t> rgb(std::size_t{3} * kPage.width * kPage.height, 255);
    for (const Box& box : ink) {
      for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) {
          const std::size_t at = 3 * (std::size_t{static_cast<unsigned>(y)} * kPage.width + x);
          rgb[at] = rgb[at + 1] = rgb[at + 2] = 0;
        }
      }
    }
    EXPECT_EQ(SetImage(state, kDpi, kPage, rgb), ZS_OK);
    EXPECT_EQ(RunStage1(state), ZS_OK);
    const std::uint8_t code = state.m_levelMap.At(1, 1);
    paperLevel = code == 0 ? 0 : 1 + std::countl_zero(code);
    RegionRecord& page = AddRegion(kPage.Bounds(), false);
    page.m_isBackgroundLevel = true;
  }

  RegionRecord& AddRegion(const Box& box, bool fromText = true) {
    RegionRecord& region = state.m_regions.emplace_back();
    region.ReplaceShape(test::BoxShape(box));
    region.m_fromText = fromText;
    region.m_parent = 0;
    region.m_level = paperLevel;
    region.m_textSize = kNoTextSize;
    return region;
  }
};

TEST(ScoreTextLines, FiveDrawnLinesAreTextOfFiveParts) {
  Page page;
  page.AddRegion(kTextBox);
  ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
  const RegionRecord& text = page.state.m_regions[1];
  EXPECT_EQ(text.m_partCount, kLines);
  // Eight pixels are 11 hundredths of an inch at 75 dpi.
  EXPECT_EQ(text.m_textSize, 11);
  EXPECT_EQ(text.m_orientation, 0);
  EXPECT_THAT(ScoreSum(text), DoubleNear(1, 1e-12));
  for (int k = 0; k < kClassCount; ++k) {
    if (k != static_cast<int>(RegionClass::TEXT)) {
      EXPECT_LT(text.m_scores.byClass[k], text.m_scores[RegionClass::TEXT]) << k;
    }
  }
  // The background level gets nothing.
  EXPECT_EQ(ScoreSum(page.state.m_regions[0]), 0);
}

TEST(ScoreTextLines, ARegionZonedAgainWithPartsButNoTextSizeIsMeasured) {
  Page page;
  RegionRecord& text = page.AddRegion(kTextBox);
  text.m_partCount = 3;
  ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
  EXPECT_EQ(page.state.m_regions[1].m_partCount, kLines);
  EXPECT_EQ(page.state.m_regions[1].m_textSize, 11);
}

TEST(ScoreTextLines, KnownPartsAreScoredFromTheirTextSize) {
  // No ink at all: only the stored parts and size can make this text.
  Page page(false);
  RegionRecord& text = page.AddRegion(kTextBox);
  text.m_partCount = 3;
  text.m_textSize = 30;  // 23 pixels a line; three of them cover the 72 rows well.
  ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
  const RegionRecord& scored = page.state.m_regions[1];
  EXPECT_EQ(scored.m_partCount, 3);
  // Three even lines: TEXT 2/3, DRAWING 2/27, seven classes 1/27; JUNK gives up a millionth to
  // TEXT for its lead.
  EXPECT_THAT(scored.m_scores[RegionClass::TEXT], DoubleNear(2.0 / 3 + 1e-6, 1e-12));
  EXPECT_THAT(scored.m_scores[RegionClass::DRAWING], DoubleNear(2.0 / 27, 1e-12));
  EXPECT_THAT(scored.m_scores[RegionClass::JUNK], DoubleNear(1.0 / 27 - 1e-6, 1e-12));
  EXPECT_EQ(scored.m_scores[RegionClass::PHOTO], 0);
}

TEST(ScoreTextLines, TallRegionsNotFromTextAreSkippedBeyondTheirPartsLimit) {
  // At 75 dpi a region of one part may stand 76 pixels across its lines, one of two parts 113.
  struct Case {
    int height;
    int parts;
    bool scored;
  };
  for (const Case c : {Case{76, 1, true}, Case{77, 1, false}, Case{77, 0, false},
                       Case{113, 2, true}, Case{114, 2, false}}) {
    Page page;
    RegionRecord& region = page.AddRegion({36, 244, 20, 20 + c.height}, false);
    region.m_partCount = c.parts;
    ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
    EXPECT_EQ(ScoreSum(page.state.m_regions[1]) > 0.5, c.scored) << c.height << " " << c.parts;
  }
}

TEST(ScoreTextLines, ThinPiecesAlongTheBorderAreMeasuredButNotScored) {
  // 10 pixels wide and 190 high on the left border: a = 10 is within a fifth of an inch and the
  // border runs 19 times its width.
  Page page;
  RegionRecord& rim = page.AddRegion({0, 10, 5, 195});
  rim.m_borderTouchCount = 1;
  RegionRecord& inside = page.AddRegion({20, 30, 5, 195});
  inside.m_borderTouchCount = 0;
  ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
  EXPECT_EQ(ScoreSum(page.state.m_regions[1]), 0);
  EXPECT_THAT(ScoreSum(page.state.m_regions[2]), DoubleNear(1, 1e-12));
}

TEST(ScoreTextLines, AColumnOfTextInABoxHigherThanWideTurnsTheRegion) {
  // Along the rows the column is one line 140 pixels high with little ink in each row; down the
  // columns it is one line 8 pixels wide, text of 11 hundredths.
  Page one(TextColumns(1, 44, {30, 170}));
  one.AddRegion({40, 56, 26, 174});
  ASSERT_EQ(ScoreTextLines(one.state), ZS_OK);
  EXPECT_EQ(one.state.m_regions[1].m_orientation, 90);
  EXPECT_EQ(one.state.m_regions[1].m_textSize, 11);

  // Two columns make two lines down the columns: the region keeps its direction and the one
  // line of its rows.
  Page two(TextColumns(2, 44, {30, 170}));
  two.AddRegion({40, 70, 26, 174});
  ASSERT_EQ(ScoreTextLines(two.state), ZS_OK);
  EXPECT_EQ(two.state.m_regions[1].m_orientation, 0);
  EXPECT_EQ(two.state.m_regions[1].m_textSize, 187);  // 140 pixels.
}

TEST(ScoreTextLines, LinesOfMixedHeightsGetTheirOwnIncrementsUnnormalised) {
  // Four full lines, one of them 11 pixels high among lines of 8, and a thin line of 4 below
  // them that counts as short.
  Page page(TextLines({8, 8, 8, 11, 4}, 30));
  page.AddRegion({36, 244, 26, 101});
  ASSERT_EQ(ScoreTextLines(page.state), ZS_OK);
  const RegionRecord& text = page.state.m_regions[1];
  EXPECT_EQ(text.m_partCount, 4);
  // Full lines f = 4 and short lines s = 1.
  const std::array<std::pair<RegionClass, double>, kClassCount> expected{{
      {RegionClass::TEXT, 0.2 * 4 + 0.1 - 0.1 * 1},
      {RegionClass::JUNK, 0},
      {RegionClass::PHOTO, 0},
      {RegionClass::DRAWING, 0.05 * 1 + 0.1},
      {RegionClass::HANDWRITING, 0.1},
      {RegionClass::CARTOON, 0.05},
      {RegionClass::TABLE, 0.05},
      {RegionClass::GRAPH, 0.05},
      {RegionClass::BUSINESSGRAPHIC, 0},
      {RegionClass::BACKGROUND, 0},
      {RegionClass::EQUATION, 0.1},
  }};
  for (const auto& [type, value] : expected) {
    EXPECT_THAT(text.m_scores[type], DoubleNear(value, 1e-12)) << static_cast<int>(type);
  }
}

}  // namespace
}  // namespace vesparol::zoning
