#include "zoning/regions/group_decision.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "zoning/regions/text_blob_fixture.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

TEST(DecideBlobGroups, EmptyListMakesNoGroup) {
  ZoningState state;
  BlobFeatureList features;
  EXPECT_EQ(DecideBlobGroups(state, features), 0);
}

// Two lines that would group, but the features miss one blob: nothing is decided.
TEST(DecideBlobGroups, FeaturesThatDoNotMatchTheBlobsAreRefused) {
  TextPage page({TextLine(0, 10), TextLine(20, 10)});
  page.features.pop_back();
  EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  EXPECT_THAT(page.GroupIds(), ElementsAre(kNone));
  EXPECT_TRUE(page.features[0].m_inGrouping);
  EXPECT_EQ(page.state.m_blobs[0].m_textSize, BlobRecord{}.m_textSize);
}

// At 75 dpi a strip is a rule below twice RoundHalfAway(0.02 × 75) = 4 pixels. A strip exactly 4
// high of one band loses only the column axis at 25 heights long, and leaves the candidates at
// 50 heights (200 pixels).
TEST(DecideBlobGroups, ThinStripsAreRulesNotText) {
  struct Case {
    int width;
    bool staysCandidate;
  };
  for (const Case c : {Case{110, true}, Case{199, true}, Case{200, false}}) {
    TextPage page({TextBlob{0, 0, c.width, 4, {{0, 4}}, {}}});
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
    EXPECT_EQ(page.features[0].m_inGrouping, c.staysCandidate) << c.width;
  }
}

// A seed of one line 10 high with one neighbour line below it: the gap is trusted from one side
// only when it is below 1.23 band heights, or below 1.74 when a second line beyond confirms it.
// Three lines at gap 18 still group: the first seed rejects the gap, but the middle one sees it
// on both sides, where no one-sided limit applies.
TEST(DecideBlobGroups, OneSidedGapMustBeAPlainLineGap) {
  struct Case {
    int gap;
    bool confirmed;
    int groupCount;
  };
  for (const Case c : {Case{10, false, 1}, Case{12, false, 1}, Case{13, false, 0},
                       Case{13, true, 1}, Case{18, true, 1}, Case{25, true, 0}}) {
    std::vector<TextBlob> blobs{TextLine(0, 10), TextLine(10 + c.gap, 10)};
    // The third line repeats the seed-to-next pitch, so the two gaps agree.
    if (c.confirmed) blobs.push_back(TextLine(2 * (10 + c.gap), 10));
    TextPage page(blobs);
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), c.groupCount)
        << c.gap << " " << c.confirmed;
  }
}

// A neighbour line more than 2.46 band heights away gives no pitch at all, even when the line
// beyond it would confirm the spacing.
TEST(DecideBlobGroups, DistantLineGivesNoPitch) {
  TextPage page({TextLine(0, 10), TextLine(35, 10), TextLine(70, 10)});
  EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, kNone, kNone));
}

// 300 × 20 with one row band of 4 and one column band: the row axis is ruled out by the fill
// (20 / 4 = 5 above 4.92) and the column axis by the elongation (12 × 20 ≤ 300), so the seed
// gets the default direction of a long strip: horizontal, decided, text size
// RoundHalfAway(4 / 75 × 100) = 5 and its one row band.
TEST(DecideBlobGroups, SeedStoppedAtBothGatesGetsDefaultDirection) {
  TextPage page({TextBlob{0, 0, 300, 20, {{8, 12}}, {{0, 300}}}});
  EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  const BlobRecord& blob = page.state.m_blobs[0];
  EXPECT_EQ(blob.m_textSize, 5);
  EXPECT_EQ(blob.m_partCount, 1);
  EXPECT_TRUE(blob.m_horizontalText);
  EXPECT_TRUE(blob.m_orientationDecided);
  EXPECT_TRUE(page.features[0].m_inGrouping);
}

// A blob decided as vertical text is no candidate of a row group: the seed's only neighbour line
// does not count, and nothing groups.
TEST(DecideBlobGroups, BlobDecidedAsVerticalTextStaysOutOfRowGroups) {
  TextPage page({TextLine(0, 10), TextLine(20, 10)});
  page.state.m_blobs[1].m_orientationDecided = true;
  page.state.m_blobs[1].m_horizontalText = false;
  EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, kNone));
}

// Blobs under different parents or at skews 3 degrees apart never group.
TEST(DecideBlobGroups, OnlySiblingsAtOneSkewGroup) {
  {
    TextPage page({TextLine(0, 10), TextLine(20, 10)});
    page.state.m_blobs[1].m_parent = 1;
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  }
  {
    TextPage page({TextLine(0, 10), TextLine(20, 10)});
    page.state.m_blobs[1].m_skew = 0.0524;
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
  }
}

}  // namespace
}  // namespace vesparol::zoning
