#include "zoning/regions/group_barriers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "support/noise.h"
#include "zoning/regions/text_blob_fixture.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

TEST(TestIntervalAlignment, SidesMayNotStickOutFar) {
  struct Case {
    Interval a;
    Interval b;
    int aBands;
    bool aligned;
  };
  const Case cases[] = {
      {{0, 100}, {10, 90}, 1, true},    // b inside a.
      {{0, 100}, {30, 130}, 1, false},  // 0.3 of a uncovered and 0.3 of b outside.
      {{0, 100}, {20, 120}, 1, true},   // 0.2 each.
      {{0, 100}, {0, 130}, 2, true},    // 30 / 130 of b outside.
      {{0, 100}, {20, 160}, 2, false},  // 60 / 140 of b outside a block of lines.
      {{0, 100}, {0, 70}, 1, true},     // Shifted to the start: 0.3 of a uncovered only.
      {{0, 100}, {-30, 70}, 1, false},  // 0.3 of a uncovered, 0.3 of b outside.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TestIntervalAlignment(c.a, c.b, c.aBands, 1), c.aligned)
        << c.b.start << " " << c.b.end << " " << c.aBands;
  }
  // A blob of several lines must be covered on its side.
  EXPECT_FALSE(TestIntervalAlignment({0, 100}, {0, 70}, 1, 2));
}

BlobFeatureList Members(const std::vector<TextBlob>& blobs) {
  BlobFeatureList features;
  for (const TextBlob& blob : blobs) {
    features.push_back(Features(blob));
    features.back().m_groupId = 3;
  }
  return features;
}

TEST(MeasureBlobGroup, SharedBandsCountOnce) {
  const TextBlob twoLines{0, 0, 100, 30, {{0, 10}, {20, 30}}, {}};
  const BlobFeatureList features = Members({twoLines, twoLines});
  const GroupBands bands = MeasureBlobGroupFirstAxis(features, 3, {});
  EXPECT_EQ(bands.bandCount, 2);
  EXPECT_DOUBLE_EQ(bands.bandSize, 10);
  EXPECT_DOUBLE_EQ(bands.pitch, 20);  // (30 − 2 × 10) / 1 + 10.
}

// The second member spans the first and one line beyond it on each side: two bands more, over
// 0 .. 70 with band size 10, pitch (70 − 40) / 3 + 10 = 20.
TEST(MeasureBlobGroup, MemberReachingBothWaysAddsItsOuterBands) {
  const TextBlob middle{0, 20, 100, 30, {{0, 10}, {20, 30}}, {}};
  const TextBlob around{0, 0, 100, 70, {{0, 10}, {20, 30}, {40, 50}, {60, 70}}, {}};
  const BlobFeatureList features = Members({middle, around});
  const GroupBands bands = MeasureBlobGroupFirstAxis(features, 3, {});
  EXPECT_EQ(bands.bandCount, 4);
  EXPECT_DOUBLE_EQ(bands.bandSize, 10);
  EXPECT_DOUBLE_EQ(bands.pitch, 20);
}

// Columns side by side, measured along the second axis; a group nobody carries leaves the values.
TEST(MeasureBlobGroup, SecondAxisCountsColumnBands) {
  const TextBlob left{0, 0, 30, 100, {}, {{0, 10}, {20, 30}}};
  const TextBlob right{40, 0, 30, 100, {}, {{0, 10}, {20, 30}}};
  const BlobFeatureList features = Members({left, right});
  const GroupBands bands = MeasureBlobGroupSecondAxis(features, 3, {});
  EXPECT_EQ(bands.bandCount, 4);
  EXPECT_DOUBLE_EQ(bands.pitch, 20);  // (70 − 40) / 3 + 10.
  const GroupBands untouched{7, 8, 9};
  const GroupBands none = MeasureBlobGroupSecondAxis(features, 4, untouched);
  EXPECT_EQ(none.bandCount, 9);
  EXPECT_DOUBLE_EQ(none.pitch, 8);
}

// Members joining in any order end in the orders that sorting the whole group gives, ties of
// start or end included, and measure the same.
TEST(GroupMembers, JoiningOneByOneGivesTheSortedOrders) {
  test::Noise noise(31);
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<TextBlob> blobs;
    for (int k = noise.Between(1, 40); k > 0; --k) {
      const int height = noise.Between(4, 30);
      blobs.push_back({0, noise.Between(0, 12) * 5, 100, height, {{0, height / 2}}, {}});
    }
    const BlobFeatureList features = Members(blobs);
    std::vector<int> joining(blobs.size());
    for (int k = 0; k < static_cast<int>(joining.size()); ++k) joining[k] = k;
    for (int k = static_cast<int>(joining.size()) - 1; k > 0; --k) {
      std::swap(joining[k], joining[noise.Between(0, k)]);
    }
    GroupMembers joined;
    std::vector<int> sorted;
    for (const int j : joining) {
      joined.Add(features, kRowAxis, j);
      joined.Add(features, kRowAxis, j);
      sorted.insert(std::ranges::lower_bound(sorted, j), j);
      const GroupMembers expected(features, kRowAxis, sorted);
      ASSERT_EQ(joined.InListOrder(), expected.InListOrder());
      ASSERT_EQ(joined.LastEndFirst(), expected.LastEndFirst());
      ASSERT_EQ(joined.FirstStartFirst(), expected.FirstStartFirst());
      const GroupBands a = MeasureGroupMembers(features, kRowAxis, joined, {});
      const GroupBands b = MeasureGroupMembers(features, kRowAxis, sorted, {});
      ASSERT_EQ(a.bandSize, b.bandSize);
      ASSERT_EQ(a.pitch, b.pitch);
      ASSERT_EQ(a.bandCount, b.bandCount);
    }
  }
}

struct SiblingScene {
  TextPage page;
  SetAsideBlobs setAside{0};

  explicit SiblingScene(const std::vector<TextBlob>& blobs) : page(blobs) {}

  void Mark(const GroupAxis& axis) {
    GroupingWork work(page.features);
    work.ResetReach(0);
    MarkSiblingNeighbours(page.state.m_blobs, page.features, axis, 0, BlobBox(page.features[0]), 0,
                          work);
    setAside = work.setAside;
  }
};

// Seed 0 of band height 10; blob 1 a bandless speck 3 high; blob 2 a line further on.
TEST(MarkSiblingNeighbours, SpeckBetweenSeedAndLineSetsTheLineAside) {
  SiblingScene scene({TextLine(0, 10), TextBlob{0, 15, 200, 3, {}, {}}, TextLine(25, 10)});
  scene.Mark(kRowAxis);
  EXPECT_THAT(scene.setAside.flags, ElementsAre(0, 0, 1));
  EXPECT_FALSE(scene.page.features[2].m_inGrouping);
}

TEST(MarkSiblingNeighbours, SpeckBesideTheSeedOrAsTallAsItsBandIsNoBarrier) {
  {
    SiblingScene scene({TextLine(0, 10), TextBlob{300, 15, 50, 3, {}, {}}, TextLine(25, 10)});
    scene.Mark(kRowAxis);
    EXPECT_THAT(scene.setAside.flags, ElementsAre(0, 0, 0));
  }
  {
    SiblingScene scene({TextLine(0, 10), TextBlob{0, 12, 200, 10, {}, {}}, TextLine(25, 10)});
    scene.Mark(kRowAxis);
    EXPECT_THAT(scene.setAside.flags, ElementsAre(0, 0, 0));
  }
}

// The seed's lines run from x = 50 to 250. A speck under them is a barrier wherever it lies along
// them, even if it shares a single column with the seed; one that only touches the seed's end
// is not.
TEST(MarkSiblingNeighbours, ASpeckAnywhereAlongTheSeedsLinesIsABarrier) {
  struct Case {
    int left;
    int width;
    int lineSetAside;
  };
  const Case cases[] = {
      {210, 20, 1},  // Well inside, far from the seed's start.
      {249, 20, 1},  // Shares the seed's last column.
      {31, 20, 1},   // Shares the seed's first column.
      {250, 20, 0},  // Touches the seed's end.
      {30, 20, 0},   // Touches the seed's start.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " + " << c.width);
    SiblingScene scene(
        {TextLine(0, 10, 50), TextBlob{c.left, 15, c.width, 3, {}, {}}, TextLine(25, 10)});
    scene.Mark(kRowAxis);
    EXPECT_THAT(scene.setAside.flags, ElementsAre(0, 0, c.lineSetAside));
  }
}

// Skewed extents are real: a long rule under the seed's lines that shares only half a pixel with
// their start or end still sets aside the words below it, each 8 wide; one that only touches
// does not.
TEST(MarkSiblingNeighbours, ARuleSharingHalfAPixelWithTheSeedsLinesIsABarrier) {
  struct Case {
    double ruleLeft;
    bool barrier;
  };
  const Case cases[] = {
      {249.5, true},        // Half a pixel of the seed's end.
      {50.5 - 400, true},   // Half a pixel of its start.
      {250.0, false},       // Touches its end.
      {50.0 - 400, false},  // Touches its start.
  };
  constexpr int kWords = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ruleLeft);
    std::vector<TextBlob> blobs{TextLine(0, 10, 50), TextBlob{0, 15, 400, 3, {}, {}}};
    for (int k = 0; k < kWords; ++k) blobs.push_back({20 * k, 25, 8, 10, {{0, 10}}, {}});
    SiblingScene scene(blobs);
    scene.page.features[1].m_skewedLeft = c.ruleLeft;
    scene.Mark(kRowAxis);
    std::vector<std::uint8_t> expected(blobs.size(), c.barrier ? 1 : 0);
    expected[0] = expected[1] = 0;
    EXPECT_EQ(scene.setAside.flags, expected);
  }
}

// Specks under the seed (band height 10): the far one at 45, first in the list, sets aside the line
// at 55; the near one at 15 then sets aside the far speck and the line at 25, all that lies beyond
// it and is still in the grouping, in list order.
TEST(MarkSiblingNeighbours, ANearerBarrierSetsAsideWhatTheFartherOneLeft) {
  SiblingScene scene({TextLine(0, 10), TextBlob{0, 45, 200, 3, {}, {}},
                      TextBlob{0, 15, 200, 3, {}, {}}, TextLine(25, 10), TextLine(55, 10)});
  GroupingWork work(scene.page.features);
  work.ResetReach(0);
  MarkSiblingNeighbours(scene.page.state.m_blobs, scene.page.features, kRowAxis, 0,
                        BlobBox(scene.page.features[0]), 0, work);
  EXPECT_THAT(work.setAside.flags, ElementsAre(0, 1, 0, 1, 1));
  EXPECT_THAT(work.setAside.flagged, ElementsAre(4, 1, 3));
}

// A photo blob twice the seed's band size is a barrier before the seed as well; in column mode
// the same scene turned on its side.
TEST(MarkSiblingNeighbours, PhotoBeforeTheSeedSetsAsideWhatLiesBeyond) {
  for (const GroupAxis* axis : {&kRowAxis, &kColumnAxis}) {
    std::vector<TextBlob> blobs{TextLine(100, 10), TextBlob{0, 60, 200, 30, {}, {}},
                                TextLine(30, 10)};
    if (axis == &kColumnAxis) {
      for (TextBlob& blob : blobs) blob = Transposed(blob);
    }
    SiblingScene scene(blobs);
    scene.page.state.m_blobs[1].m_isPhotoBlob = true;
    scene.Mark(*axis);
    EXPECT_THAT(scene.setAside.flags, ElementsAre(0, 0, 1));
  }
}

}  // namespace
}  // namespace vesparol::zoning
