#include "zoning/regions/group_growth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "zoning/regions/group_decision.h"
#include "zoning/regions/text_blob_fixture.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

// Three lines, one beside the others: the seed's column of lines is in reach, the line beside it
// is not, and taking the next seed puts everything back out of reach.
TEST(MarkGroupReach, MarksTheSeedsColumnAndAResetClearsIt) {
  TextPage page({TextLine(0, 10), TextLine(20, 10), TextLine(20, 10, 400)});
  GroupingWork work(page.features);
  work.ResetReach(0);
  MarkGroupReach(page.state.m_blobs, page.features, work, kRowAxis, 0, BlobBox(page.features[0]));
  EXPECT_THAT(work.reachState, ElementsAre(kSeedInHand, kInReach, kOutOfReach));
  work.ResetReach(2);
  EXPECT_THAT(work.reachState, ElementsAre(kOutOfReach, kOutOfReach, kSeedInHand));
}

// Lines 10 high at a pitch of 20: the first seed finds the next line 10 below, confirmed by the
// one after (gap ((20 − 10) + (40 − 20 − 10)) / 2 = 10), and grows over all three. Text size
// 10 / 75 inch = 13 hundredths, three bands. The same page turned on its side is vertical text:
// one column group with the same measures.
TEST(GrowBlobGroup, LinesAtOnePitchStackIntoOneGroupEitherWay) {
  for (const bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "turned on its side" : "upright");
    const auto line = [turned](int top) {
      const TextBlob upright = TextLine(top, 10);
      return turned ? Transposed(upright) : upright;
    };
    TextPage page({line(0), line(20), line(40)});
    const int groupCount = DecideBlobGroups(page.state, page.features);
    EXPECT_EQ(groupCount, 1);
    EXPECT_THAT(page.GroupIds(), ElementsAre(0, 0, 0));
    const BlobRecord& first = page.state.m_blobs[0];
    EXPECT_EQ(first.m_textSize, 13);
    EXPECT_EQ(first.m_partCount, 3);
    EXPECT_EQ(first.m_horizontalText, !turned);
    EXPECT_TRUE(first.m_orientationDecided);
  }
}

// A line 30 high fails the size test against the group's 10 (deviation 2 and 20 pixels), so
// growth stops at the two lines of one size; the tall one starts no group of its own either.
TEST(GrowBlobGroup, LineOfMuchLargerHeightStaysOut) {
  TextPage page({TextLine(0, 10), TextLine(20, 10), TextLine(40, 30)});
  const int groupCount = DecideBlobGroups(page.state, page.features);
  EXPECT_EQ(groupCount, 1);
  EXPECT_THAT(page.GroupIds(), ElementsAre(0, 0, kNone));
  EXPECT_EQ(page.state.m_blobs[0].m_partCount, 2);
  EXPECT_TRUE(page.features[2].m_inGrouping);
}

// A speck 3 high, no band and lower than the seed's band, lies between the second and third
// line: it is a barrier, and what lies beyond it is set aside while the first seed grows.
TEST(GrowBlobGroup, SiblingBarrierStopsGrowth) {
  const TextBlob speck{0, 32, 200, 3, {}, {}};
  TextPage page({TextLine(0, 10), TextLine(20, 10), speck, TextLine(40, 10)});
  const int groupCount = DecideBlobGroups(page.state, page.features);
  EXPECT_EQ(groupCount, 1);
  EXPECT_THAT(page.GroupIds(), ElementsAre(0, 0, kNone, kNone));
  EXPECT_EQ(page.state.m_blobs[0].m_partCount, 2);
  // Given back to the candidates once its own seed came, and left alone.
  EXPECT_TRUE(page.features[3].m_inGrouping);
}

// A seed of three lines at pitch 20 shows its own pitch. A blob of two lines at pitch 26 (a
// relative difference of 0.3) does not continue it; a single line there has no pitch to compare
// and joins, making four bands at pitch (70 − 40) / 3 + 10 = 20.
TEST(GrowBlobGroup, PitchIsComparedOnlyForBlobsOfSeveralLines) {
  const TextBlob paragraph{0, 0, 200, 50, {{0, 10}, {20, 30}, {40, 50}}, UnevenMarks()};
  const TextBlob twoLines{0, 60, 200, 36, {{0, 10}, {26, 36}}, UnevenMarks()};
  {
    TextPage page({paragraph, twoLines});
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), 0);
    EXPECT_THAT(page.GroupIds(), ElementsAre(kNone, kNone));
  }
  {
    TextPage page({paragraph, TextLine(60, 10)});
    EXPECT_EQ(DecideBlobGroups(page.state, page.features), 1);
    EXPECT_THAT(page.GroupIds(), ElementsAre(0, 0));
    EXPECT_EQ(page.state.m_blobs[0].m_partCount, 4);
  }
}

// Two lines only 8 wide: the band height 10 exceeds the group width, so the stack may as well be
// vertical text and its direction stays open. Side grouping is not tried across a stack that is
// taller than three widths (24 ≤ 30), and the group keeps its id.
TEST(GrowBlobGroup, NarrowStackLeavesDirectionOpen) {
  const TextBlob narrow0{0, 0, 8, 10, {{0, 10}}, {{0, 8}}};
  const TextBlob narrow1{0, 20, 8, 10, {{0, 10}}, {{0, 8}}};
  TextPage page({narrow0, narrow1});
  EXPECT_EQ(DecideBlobGroups(page.state, page.features), 1);
  EXPECT_THAT(page.GroupIds(), ElementsAre(0, 0));
  const BlobRecord& first = page.state.m_blobs[0];
  EXPECT_EQ(first.m_partCount, 2);
  EXPECT_FALSE(first.m_horizontalText);
  EXPECT_FALSE(first.m_orientationDecided);
}

}  // namespace
}  // namespace vesparol::zoning
