#include "zoning/classify/text_line_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <numeric>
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

// Black ink on white paper; region 0 is the page's background level and its own parent.
struct Page {
  ZoningState state;
  int paperLevel = 0;

  explicit Page(bool withText = true) {
    std::vector<std::uint8_t> rgb(std::size_t{3} * kPage.width * kPage.height, 255);
    if (withText) {
      for (int line = 0; line < kLines; ++line) {
        const int top = kInk.y0 + line * kLinePitch;
        for (int x = kInk.x0 + 2 * (line % 2); x + 1 < kInk.x1; x += 4) {
          for (int y = top; y < top + kLineHeight; ++y) {
            for (int dx = 0; dx < 2; ++dx) {
              const std::size_t at =
                  3 * (std::size_t{static_cast<unsigned>(y)} * kPage.width + x + dx);
              rgb[at] = rgb[at + 1] = rgb[at + 2] = 0;
            }
          }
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

}  // namespace
}  // namespace vesparol::zoning
