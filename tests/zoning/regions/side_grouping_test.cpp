#include "zoning/regions/side_grouping.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "zoning/regions/text_blob_fixture.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

// A word 50 wide and 10 high: one band of 10.
TextBlob Word(int left, int bandHeight = 10, int width = 50) {
  return {left, 0, width, bandHeight, {{0, bandHeight}}, {}};
}

GroupBox BoxOf(const BlobGroupFeatures& f) {
  return {f.m_skewedLeft, f.m_skewedLeft + f.m_skewedWidth, f.m_skewedTop,
          f.m_skewedTop + f.m_skewedHeight};
}

// A lone seed of band 10 takes bands of 6 to 14, and its gap limit is 2 × (6 − 2) = 8. A word 8
// beyond the seed joins and pulls in the next one 7 beyond it; 10 beyond, it is cut off and so
// is everything further on; a word of band 20 is blocked, and so is the one behind it.
TEST(GroupBlobsFirstAxis, WordsJoinAcrossGapsUpToTheLimit) {
  struct Case {
    int left;
    int bandHeight;
    int added;
  };
  for (const Case c : {Case{58, 10, 2}, Case{60, 10, 0}, Case{58, 20, 0}}) {
    TextPage page({Word(0), Word(c.left, c.bandHeight), Word(c.left + 57)});
    GroupBox box = BoxOf(page.features[0]);
    const int added =
        GroupBlobsFirstAxis(page.state, page.features, BlobSpans(page.features), 0, 5, 0, box);
    EXPECT_EQ(added, c.added) << c.left << " " << c.bandHeight;
    if (c.added == 2) {
      EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, 5, 5));
      EXPECT_DOUBLE_EQ(box.right, c.left + 57 + 50);
      EXPECT_FALSE(page.features[1].m_inGrouping);
      EXPECT_TRUE(page.features[0].m_inGrouping);  // The caller joins a lone seed.
    }
  }
}

// The pass keeps the side states from one seed to the next: whatever a previous seed left in
// them, blocked or taken, the same words join, and the word on a line below, which this seed
// never looks at, stays out.
TEST(GroupBlobsAlongLines, LeftoverSideStatesChangeNothing) {
  for (const int leftover : {0, 1, 2}) {
    TextBlob below = Word(58);
    below.top = 100;
    TextPage page({Word(0), Word(58), Word(115), Word(175), below});
    GroupBox box = BoxOf(page.features[0]);
    std::vector<int> sideStates(page.features.size(), leftover);
    EXPECT_EQ(GroupBlobsAlongLines(page.state, page.features, BlobSpans(page.features), kRowAxis, 0,
                                   5, 0, box, sideStates),
              2)
        << leftover;
    EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, 5, 5, kNone, kNone)) << leftover;
  }
}

// A blob of another group stands level with the seed over the next word: the word behind its
// middle (57 + 10 ≥ 60) is blocked.
TEST(GroupBlobsFirstAxis, ForeignBlobLevelWithTheGroupBlocksWhatLiesBehind) {
  TextPage page({Word(0), Word(55, 10, 10), Word(57)});
  page.features[1].m_inGrouping = false;
  page.features[1].m_groupId = 0;
  GroupBox box = BoxOf(page.features[0]);
  EXPECT_EQ(GroupBlobsFirstAxis(page.state, page.features, BlobSpans(page.features), 0, 1, 0, box),
            0);
  EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, 0, kNone));
}

// The same words as vertical text, along the second axis.
TEST(GroupBlobsSecondAxis, WordsAboveAndBelowJoin) {
  TextPage page({Transposed(Word(0)), Transposed(Word(58)), Transposed(Word(115))});
  GroupBox box = BoxOf(page.features[0]);
  EXPECT_EQ(GroupBlobsSecondAxis(page.state, page.features, BlobSpans(page.features), 0, 2, 0, box),
            2);
  EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, 2, 2));
  EXPECT_DOUBLE_EQ(box.bottom, 165);
}

// A group of two lines 100 wide (band b) and, beside it, a member 3 wide (within the thin limit
// max(1, 0.05 × 75) = 3.75) and a part 100 or 70 wide: as a rule between two columns would. With
// equal parts the addition is undone whatever the text size; with 70 only for small text
// (b = 10 gives 13 hundredths, b = 20 gives 27).
TEST(GroupBlobsFirstAxis, ThinMemberBetweenTwoPartsUndoesTheAddition) {
  struct Case {
    int partWidth;
    int bandHeight;
    bool undone;
  };
  for (const Case c : {Case{100, 20, true}, Case{70, 20, false}, Case{70, 10, true}}) {
    const int b = c.bandHeight;
    const TextBlob first{0, 0, 100, b, {{0, b}}, {}};
    const TextBlob second{0, 30, 100, b, {{0, b}}, {}};
    const TextBlob thin{106, 0, 3, 30 + b, {{0, b}}, {}};
    const TextBlob part{115, 0, c.partWidth, b, {{0, b}}, {}};
    TextPage page({first, second, thin, part});
    for (int k : {0, 1}) {
      page.features[k].m_groupId = 4;
      page.features[k].m_inGrouping = false;
    }
    const GroupBox entry{0, 100, 0, 30.0 + b};
    GroupBox box = entry;
    const int added =
        GroupBlobsFirstAxis(page.state, page.features, BlobSpans(page.features), 0, 4, 2, box);
    if (c.undone) {
      EXPECT_EQ(added, 0) << c.partWidth << " " << b;
      EXPECT_THAT(page.GroupIds(), ElementsAre(4, 4, kNone, kNone));
      EXPECT_TRUE(page.features[2].m_inGrouping);
      EXPECT_FALSE(page.features[0].m_inGrouping);
      EXPECT_DOUBLE_EQ(box.right, entry.right);
    } else {
      EXPECT_EQ(added, 2) << c.partWidth << " " << b;
      EXPECT_THAT(page.GroupIds(), ElementsAre(4, 4, 4, 4));
      EXPECT_DOUBLE_EQ(box.right, 115.0 + c.partWidth);
    }
  }
}

}  // namespace
}  // namespace vesparol::zoning
