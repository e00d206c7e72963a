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

}  // namespace
}  // namespace vesparol::zoning
