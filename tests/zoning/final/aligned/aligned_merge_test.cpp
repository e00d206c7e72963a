#include "zoning/final/aligned/aligned_merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aligned_page.h"
#include "zoning/final/aligned/region_lines.h"

namespace vesparol::zoning {
namespace {

// Three words of one line, 16 rows thick and 8 columns apart, at indexes 1 to 3.
const std::vector<Box> kWords{{20, 60, 50, 66}, {68, 110, 50, 66}, {118, 150, 50, 66}};

ZoningState ThreeWords() {
  ZoningState state = AlignedPage();
  for (const Box& word : kWords) {
    AddRegion(state, word);
    Ink(state, word);
  }
  return state;
}

std::vector<int> GroupIds(const AlignedMeasures& measures) {
  std::vector<int> ids;
  for (const RegionLineMeasures& region : measures) ids.push_back(region.groupId);
  return ids;
}

TEST(MergeAlignedRegions, TheWordsOfALineBecomeOneTextLine) {
  ZoningState state = ThreeWords();
  AlignedMeasures measures = MeasureAlignedLines(state);

  ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK);

  EXPECT_EQ(GroupIds(measures), (std::vector<int>{kNone, 0, 0, 0}));
  const RegionRecord& line = state.m_regions[1];
  // The gaps between the words are filled along the rows.
  EXPECT_EQ(line.m_box, (Box{20, 150, 50, 66}));
  EXPECT_EQ(line.m_area, 130 * 16);
  ASSERT_TRUE(line.HasHistograms());
  EXPECT_EQ(line.m_histograms[0][255], 16 * (8 + 8));  // The white gaps.
  EXPECT_EQ(line.m_type, RegionClass::TEXT);
  EXPECT_EQ(line.m_orientation, 0);
  EXPECT_EQ(line.m_partCount, 1);
  // The other members keep their shapes until the pass removes them.
  EXPECT_EQ(state.m_regions[2].m_box, kWords[1]);
}

// A word under another parent may not join, nor a word much thicker than the seed.
TEST(MergeAlignedRegions, OnlyWordsOfTheSameParentAndThicknessJoin) {
  struct Case {
    const char* name;
    int parent;
    Box lastWord;
  };
  for (const Case& c :
       {Case{"another parent", 4, kWords[2]}, Case{"thicker", 0, Box{118, 150, 46, 68}}}) {
    ZoningState state = AlignedPage();
    for (const Box& word : {kWords[0], kWords[1], c.lastWord}) {
      AddRegion(state, word, RegionClass::TEXT, word == c.lastWord ? c.parent : 0);
      Ink(state, word);
    }
    AddRegion(state, {0, 300, 100, 200}, RegionClass::BACKGROUND);
    AlignedMeasures measures = MeasureAlignedLines(state);

    ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK) << c.name;

    EXPECT_EQ(GroupIds(measures), (std::vector<int>{kNone, 0, 0, kNone, kNone})) << c.name;
    EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 110, 50, 66})) << c.name;
    EXPECT_EQ(state.m_regions[3].m_box, c.lastWord) << c.name;
  }
}

// A piece holds one line when its row profile has one peak over a fifth of an inch (15 rows at
// 75 dpi), and one column likewise over its columns; solid pieces have both. Text turned the other
// way with parts of its own, or upright with parts, gives up the kind that does not fit it. A piece
// of both kinds grows along the band that more pieces share with it, along the rows on a tie.
TEST(MergeAlignedRegions, TurnedTextAndSharedBandsDecideTheDirection) {
  // Boxes 16 thick and 8 apart along a row or down a column; pieces 14 rows tall are no line.
  const std::vector<Box> row{{20, 60, 50, 66}, {68, 110, 50, 66}, {118, 150, 50, 66}};
  const std::vector<Box> column{{50, 66, 20, 60}, {50, 66, 68, 110}, {50, 66, 118, 150}};
  const std::vector<Box> shortColumn{{50, 66, 20, 34}, {50, 66, 42, 56}, {50, 66, 64, 78}};
  // Each square shares its row band with one square and its column band with another.
  const std::vector<Box> grid{
      {20, 40, 50, 70}, {48, 68, 50, 70}, {20, 40, 78, 98}, {48, 68, 78, 98}};
  struct Case {
    const char* name;
    const std::vector<Box>& pieces;
    int orientation;
    int parts;
    std::vector<int> groupIds;
    int lineOrientation;  // Of the region at index 1, merged or not.
  };
  const std::vector<Case> cases{
      {"upright row", row, 0, 0, {kNone, 0, 0, 0}, 0},
      {"upright row with parts", row, 0, 1, {kNone, 0, 0, 0}, 0},
      {"turned row", row, 90, 0, {kNone, 0, 0, 0}, 0},
      {"turned row with parts", row, 90, 1, {kNone, kNone, kNone, kNone}, 90},
      {"upright column", column, 0, 0, {kNone, 0, 0, 0}, 90},
      {"upright column with parts", column, 0, 1, {kNone, kNone, kNone, kNone}, 0},
      {"turned column with parts", column, 90, 1, {kNone, 0, 0, 0}, 90},
      {"short column, one part", shortColumn, 0, 1, {kNone, 0, 0, 0}, 90},
      {"short column, two parts", shortColumn, 0, 2, {kNone, kNone, kNone, kNone}, 0},
      {"grid", grid, 0, 0, {kNone, 0, 0, 1, 1}, 0},
  };
  for (const Case& c : cases) {
    ZoningState state = AlignedPage();
    for (const Box& piece : c.pieces) {
      AddRegion(state, piece);
      Ink(state, piece);
      state.m_regions.back().m_orientation = c.orientation;
      state.m_regions.back().m_partCount = c.parts;
    }
    AlignedMeasures measures = MeasureAlignedLines(state);

    ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK) << c.name;

    EXPECT_EQ(GroupIds(measures), c.groupIds) << c.name;
    EXPECT_EQ(state.m_regions[1].m_orientation, c.lineOrientation) << c.name;
  }
}

// The left word reaches the right one only through the middle one, which comes last in the list.
TEST(MergeAlignedRegions, ASetGrowsThroughMembersOfAnyIndex) {
  ZoningState state = AlignedPage();
  for (const Box& word : {Box{20, 60, 50, 66}, Box{156, 190, 50, 66}, Box{68, 148, 50, 66}}) {
    AddRegion(state, word);
    Ink(state, word);
  }
  AlignedMeasures measures = MeasureAlignedLines(state);

  ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK);

  EXPECT_EQ(GroupIds(measures), (std::vector<int>{kNone, 0, 0, 0}));
  EXPECT_EQ(state.m_regions[1].m_box, (Box{20, 190, 50, 66}));
}

// Nothing changes: neither regions nor group ids.
void ExpectNothingMerged(const ZoningState& before, const char* name) {
  ZoningState state = before;
  AlignedMeasures measures = MeasureAlignedLines(state);

  ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK) << name;

  EXPECT_EQ(GroupIds(measures), std::vector<int>(state.m_regions.size(), kNone)) << name;
  for (int i = 0; i < std::ssize(state.m_regions); ++i) {
    EXPECT_EQ(state.m_regions[i].m_outline, before.m_regions[i].m_outline) << name << " " << i;
    EXPECT_EQ(state.m_regions[i].m_type, before.m_regions[i].m_type) << name << " " << i;
  }
}

// A speck without a parent in the list takes part unmeasured, so it neither joins nor moves the
// typical gap; but the filled line would swallow it.
TEST(MergeAlignedRegions, ALineThatWouldCoverAnotherRegionIsRefused) {
  ZoningState state = ThreeWords();
  AddRegion(state, {62, 65, 55, 58}, RegionClass::JUNK, 99);
  ExpectNothingMerged(state, "speck");
}

// On a page turned by atan 0.1 two words share a skewed row band but no image row or column:
// filled, they stay two pieces, and a line traced from the first would lose the second.
TEST(MergeAlignedRegions, ASetThatStaysInTwoPiecesIsRefused) {
  ZoningState state = AlignedPage();
  state.m_skew = std::atan(0.1);
  for (const Box& word : {Box{10, 50, 50, 66}, Box{200, 240, 69, 85}}) {
    AddRegion(state, word);
    Ink(state, word);
  }
  ExpectNothingMerged(state, "two pieces");
}

// Words of an inch, inked in three columns of every twenty: 0.15 of their box, and thick enough
// that the correction leaves 0.15 / sqrt(80 / 75 * 100 / 18) = 0.063, below 0.1. Five columns
// give 0.25, which is not sparse.
TEST(MergeAlignedRegions, FaintLinesStartNoSet) {
  const std::vector<Box> words{{5, 85, 20, 100}, {95, 175, 20, 100}, {185, 265, 20, 100}};
  for (const int inked : {3, 5}) {
    ZoningState state = AlignedPage();
    for (const Box& word : words) {
      AddRegion(state, word);
      Ink(state, word, 20, inked);
    }
    AlignedMeasures measures = MeasureAlignedLines(state);

    ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK);

    const int expected = inked == 3 ? kNone : 0;
    EXPECT_EQ(GroupIds(measures), (std::vector<int>{kNone, expected, expected, expected})) << inked;
  }
}

// The ink test of a seed takes the paper from the region at the head of the list, not from the
// seed's parent: on a tinted panel the tint counts as ink there, and the same faint words merge.
TEST(MergeAlignedRegions, FaintnessIsJudgedAgainstTheHeadOfTheList) {
  const std::vector<Box> words{{5, 85, 20, 100}, {95, 175, 20, 100}, {185, 265, 20, 100}};
  ZoningState state = AlignedPage();
  const Box panel{0, 300, 0, 140};
  constexpr int kPanelLevel = 3;
  AddRegion(state, panel, RegionClass::BACKGROUND);
  state.m_regions.back().m_level = kPanelLevel;
  for (int y = panel.y0; y < panel.y1; ++y) {
    for (int x = panel.x0; x < panel.x1; ++x) state.m_levelMap.At(x, y) = 255 >> (kPanelLevel - 1);
  }
  for (const Box& word : words) {
    AddRegion(state, word, RegionClass::TEXT, 1);
    Ink(state, word, 20, 3);
  }
  AlignedMeasures measures = MeasureAlignedLines(state);

  ASSERT_EQ(MergeAlignedRegions(state, measures), ZS_OK);

  EXPECT_EQ(GroupIds(measures), (std::vector<int>{kNone, kNone, 0, 0, 0}));
}

}  // namespace
}  // namespace vesparol::zoning
