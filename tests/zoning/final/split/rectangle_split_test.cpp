#include "zoning/final/split/rectangle_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/run_shape.h"
#include "regiontoolkit/shape_record.h"
#include "regiontoolkit/skew_frame.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{150, 160};

// The page background is level 8, code 1 in the level map; ink is level 1, code 255.
constexpr int kPaperLevel = 8;
constexpr std::uint8_t kPaperCode = 1;
constexpr std::uint8_t kInkCode = 255;

// A band of ink across the block, in pixels from the block's edge across its lines. Text has a
// gap after every second pixel along the line; a rule has none.
struct Band {
  int start = 0;
  int end = 0;
  bool rule = false;
};

// Where a block lies in the frame of its skew: along its lines from 20 to 120, across them from
// `top` on.
struct Block {
  double slope = 0;  // Tangent of the skew.
  bool vertical = false;
  int top = 20;
  std::vector<Band> bands;
};

constexpr double kAlongStart = 20;
constexpr double kAlongEnd = 120;

// Across and along the lines at a pixel's centre.
RealPoint FrameAt(const Block& block, int x, int y) {
  const double cx = x + 0.5;
  const double cy = y + 0.5;
  if (block.vertical) return {cx + cy * block.slope, cy - cx * block.slope};
  return {cy - cx * block.slope, cx + cy * block.slope};
}

bool IsInk(const Block& block, int x, int y) {
  const RealPoint at = FrameAt(block, x, y);
  if (at.y < kAlongStart || at.y >= kAlongEnd) return false;
  const int along = block.vertical ? y : x;
  for (const Band& band : block.bands) {
    if (at.x >= block.top + band.start && at.x < block.top + band.end)
      return band.rule || along % 3 != 2;
  }
  return false;
}

int BlockDepth(const Block& block) { return block.bands.back().end + 2; }

// The block's rectangle in the frame of its skew, whose first coordinate runs across vertical
// lines and along horizontal ones.
RegionRecord BlockRegion(const Block& block, RegionClass type) {
  const double across0 = block.top;
  const double across1 = block.top + BlockDepth(block);
  const SkewFrame frame(std::atan(block.slope));
  const OutlinePolygon outline =
      block.vertical ? frame.Rectangle({across0, across1, kAlongStart, kAlongEnd}, kPage)
                     : frame.Rectangle({kAlongStart, kAlongEnd, across0, across1}, kPage);
  RegionRecord region;
  region.ReplaceShape(*ShapeFromOutline(outline, kPage));
  region.m_type = type;
  region.m_skew = std::atan(block.slope);
  region.m_orientation = block.vertical ? 90 : 0;
  region.m_scores[type] = 1;
  return region;
}

// A white page whose level-8 background region at index 0 is the parent of every block.
ZoningState Page(const std::vector<Block>& blocks, RegionClass type = RegionClass::TEXT) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_levelMap = ByteMap(kPage, kPaperCode);
  state.m_levelCount = kLevelCount;
  RegionRecord background;
  background.ReplaceShape(test::BoxShape(kPage.Bounds()));
  background.m_outline = BoxOutline(kPage.Bounds());
  background.m_type = RegionClass::BACKGROUND;
  background.m_isBackgroundLevel = true;
  background.m_level = kPaperLevel;
  state.m_regions.push_back(background);
  for (const Block& block : blocks) {
    for (int y = 0; y < kPage.height; ++y) {
      for (int x = 0; x < kPage.width; ++x) {
        if (IsInk(block, x, y)) state.m_levelMap.At(x, y) = kInkCode;
      }
    }
    state.m_regions.push_back(BlockRegion(block, type));
  }
  return state;
}

// Ink of the bands [first, last) of the block under the runs.
std::int64_t InkOfBands(const Block& block, int first, int last, const RunShape& runs) {
  Block part = block;
  part.bands.assign(block.bands.begin() + first, block.bands.begin() + last);
  std::int64_t ink = 0;
  ForEachPixel(runs, kPage.Bounds(), [&](int x, int y) { ink += IsInk(part, x, y) ? 1 : 0; });
  return ink;
}

// Two paragraphs of three lines, 6 pixels thick at a pitch of 10, 12 pixels apart.
const std::vector<Band> kParagraphs{{2, 8}, {12, 18}, {22, 28}, {40, 46}, {50, 56}, {60, 66}};

TEST(RectangleSplit, BlocksAreCutBetweenTheirParagraphsAndTheNextBlockIsExaminedNext) {
  const Block upper{.top = 2, .bands = kParagraphs};
  const Block lower{.top = 80, .bands = kParagraphs};
  ZoningState state = Page({upper, lower});

  ASSERT_EQ(SplitTextTableRectangles(state), ZS_OK);

  // The gap of each block is 12 rows, against 4 between its lines; the middle third of it is the
  // cut: rows 34 to 37 of the upper block, 112 to 115 of the lower.
  ASSERT_EQ(state.m_regions.size(), 5u);
  const Box boxes[] = {
      {20, 120, 2, 34}, {20, 120, 38, 70}, {20, 120, 80, 112}, {20, 120, 116, 148}};
  for (int j = 1; j < 5; ++j) {
    const RegionRecord& strip = state.m_regions[j];
    EXPECT_EQ(strip.m_box, boxes[j - 1]) << j;
    EXPECT_EQ(strip.m_type, RegionClass::TEXT) << j;
    EXPECT_EQ(strip.m_partCount, 3) << j;
    EXPECT_EQ(strip.m_parent, 0) << j;
  }
}

TEST(RectangleSplit, ABlockThatCannotBeCutStaysAndTheNextBlockIsStillCut) {
  const Block upper{.top = 2, .bands = kParagraphs};
  const Block lower{.top = 80, .bands = kParagraphs};
  ZoningState state = Page({upper, lower});
  // The upper block's profile has its cut, but an outline without height leaves no strip.
  state.m_regions[1].m_outline = Quadrilateral({20, 2}, {120, 2}, {120, 2}, {20, 2});
  const Box upperBox = state.m_regions[1].m_box;

  ASSERT_EQ(SplitTextTableRectangles(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 4u);
  EXPECT_EQ(state.m_regions[1].m_box, upperBox);
  EXPECT_EQ(state.m_regions[2].m_box, (Box{20, 120, 80, 112}));
  EXPECT_EQ(state.m_regions[3].m_box, (Box{20, 120, 116, 148}));
}

TEST(RectangleSplit, SkewedTextIsCutBetweenItsLinesInEitherDirection) {
  // One line, a gap of 10, then five lines 4 apart, turned by about 5.7 degrees: the first strip
  // holds the first line's ink in the block and no other, the second the rest.
  const std::vector<Band> bands{{2, 8}, {18, 24}, {28, 34}, {38, 44}, {48, 54}, {58, 64}};
  for (const bool vertical : {false, true}) {
    const Block block{.slope = 0.1, .vertical = vertical, .top = 20, .bands = bands};
    ZoningState state = Page({block});
    const RunShape region = state.m_regions[1].m_runs;

    ASSERT_EQ(SplitTextTableRectangles(state), ZS_OK);

    ASSERT_EQ(state.m_regions.size(), 3u) << vertical;
    const RunShape& first = state.m_regions[1].m_runs;
    const RunShape& rest = state.m_regions[2].m_runs;
    EXPECT_EQ(InkOfBands(block, 1, 6, first), 0) << vertical;
    EXPECT_EQ(InkOfBands(block, 0, 1, rest), 0) << vertical;
    EXPECT_GE(InkOfBands(block, 0, 1, first), InkOfBands(block, 0, 1, region)) << vertical;
    EXPECT_GE(InkOfBands(block, 1, 6, rest), InkOfBands(block, 1, 6, region)) << vertical;
    EXPECT_EQ(state.m_regions[2].m_partCount, 5) << vertical;
    EXPECT_EQ(state.m_regions[2].m_skew, std::atan(0.1)) << vertical;
  }
}

struct TableCase {
  const char* name;
  std::vector<Band> bands;
  std::vector<RegionClass> types;  // Of the regions after the background.
  double textScore;                // Of the first of them.
  int partCount;                   // Of a table left whole.
};

TEST(RectangleSplit, TablesAreCutOnlyAtARuleOnceTheyHaveThreeLines) {
  const RegionClass table = RegionClass::TABLE;
  const RegionClass text = RegionClass::TEXT;
  const RegionClass drawing = RegionClass::DRAWING;
  // A table read as text raises its text evidence to 1.05 of its table score of 1; a text strip
  // cut from it raises it once more.
  const double raised = 1.05 / 2.05;
  const double raisedTwice = (0.05 + raised) / 1.05;
  const TableCase cases[] = {
      {"even lines", {{2, 8}, {12, 18}, {22, 28}, {32, 38}}, {table}, raised, 4},
      {"a line and a rule", {{2, 8}, {14, 17, true}}, {table}, raised, 1},
      {"three lines, one gap wide", {{2, 8}, {12, 18}, {30, 36}}, {table}, 0.0, 0},
      {"two lines around a rule",
       {{2, 8}, {14, 17, true}, {23, 29}},
       {text, drawing, text},
       raisedTwice,
       0},
  };
  for (const TableCase& c : cases) {
    ZoningState state = Page({Block{.bands = c.bands}}, table);

    ASSERT_EQ(SplitTextTableRectangles(state), ZS_OK) << c.name;

    ASSERT_EQ(state.m_regions.size(), c.types.size() + 1) << c.name;
    for (std::size_t j = 0; j < c.types.size(); ++j)
      EXPECT_EQ(state.m_regions[j + 1].m_type, c.types[j]) << c.name << " " << j;
    EXPECT_NEAR(state.m_regions[1].m_scores[RegionClass::TEXT], c.textScore, 1e-9) << c.name;
    if (c.types.size() == 1) {
      EXPECT_EQ(state.m_regions[1].m_partCount, c.partCount) << c.name;
    }
  }
}

TEST(RectangleSplit, ExcludedOrRaggedBlocksAreNotProfiled) {
  const Block block{.bands = kParagraphs};
  ZoningState excluded = Page({block});
  excluded.m_regions[1].m_excluded = true;
  ZoningState ragged = Page({block});
  // The block with a notch at its bottom right: seven vertices.
  const OutlinePolygon notched{{20, 20},  {120, 20}, {120, 80}, {110, 80},
                               {110, 88}, {20, 88},  {20, 20}};
  ragged.m_regions[1].ReplaceShape(*ShapeFromOutline(notched, kPage));
  for (ZoningState* state : {&excluded, &ragged}) {
    ASSERT_EQ(SplitTextTableRectangles(*state), ZS_OK);
    EXPECT_EQ(state->m_regions.size(), 2u);
  }
}

}  // namespace
}  // namespace vesparol::zoning
