#include "zoning/core/skew_consensus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::Pointwise;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

struct Page {
  ZoningState state;
  std::vector<int> support;

  Page() { state.m_gray = ByteMap({400, 300}); }

  // A level blob covering the page, the root of everything added after it.
  int AddLevel() {
    BlobRecord& blob = Add({0, 400, 0, 300}, 0, 0);
    blob.m_isLevelBlob = true;
    blob.m_parent = Last();
    return Last();
  }

  BlobRecord& Add(const Box& box, double degrees, int blobSupport, int parent = 0) {
    BlobRecord blob;
    blob.ReplaceShape(test::BoxShape(box));
    blob.m_skew = Radians(degrees);
    blob.m_parent = parent;
    state.m_blobs.push_back(std::move(blob));
    support.push_back(blobSupport);
    return state.m_blobs.back();
  }

  int Last() const { return static_cast<int>(state.m_blobs.size()) - 1; }

  ZoningStatus Run() { return EstimateSkewFromNeighbours(state, support); }

  std::vector<double> Angles() const {
    std::vector<double> angles;
    for (const BlobRecord& blob : state.m_blobs) angles.push_back(blob.m_skew);
    return angles;
  }
};

auto AreAngles(std::vector<double> degrees) {
  std::vector<double> radians;
  for (const double d : degrees) radians.push_back(Radians(d));
  return Pointwise(DoubleNear(1e-12), radians);
}

TEST(SkewConsensus, AnglesWithinTheWindowAreAveragedByTheirSupport) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 1, 100);
  page.Add({10, 100, 50, 60}, 2, 100);
  page.Add({10, 100, 90, 100}, 3, 200);
  ASSERT_EQ(page.Run(), ZS_OK);
  // (1 * 100 + 2 * 100 + 3 * 200) / 400 degrees, for the level blob too.
  EXPECT_THAT(page.Angles(), AreAngles({2.25, 2.25, 2.25, 2.25}));
  EXPECT_THAT(page.state.m_skew, DoubleNear(Radians(2.25), 1e-12));
  EXPECT_THAT(page.state.m_blobs, Each(Field(&BlobRecord::m_skewValid, true)));
}

// The blob at 4 degrees has no neighbours and splits off, with the unsupported blob under it.
// Its group and the rest then disagree: both hand their angle to the level group, the later
// one last; the rest snap from 0.25 to 0, which holds the most support and is the page's.
TEST(SkewConsensus, AnOutlierSplitsOffWithTheBlobsItCovers) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 0.2, 100);
  page.Add({10, 100, 50, 60}, 0.3, 100);
  page.Add({200, 300, 200, 210}, 4, 10);
  page.Add({250, 260, 205, 215}, 7, 0);  // Under the outlier.
  page.Add({10, 20, 250, 260}, 7, 0);    // Elsewhere.
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({4, 0, 0, 4, 4, 0}));
  EXPECT_EQ(page.state.m_skew, 0);
}

TEST(SkewConsensus, AnOutlierAmongLargerNeighboursStaysAndAddsNothing) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 1.0, 100);
  page.Add({10, 100, 30, 40}, 1.2, 100);
  page.Add({50, 56, 18, 32}, 4.0, 10);  // Area 84 against 1800 in the square across it.
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({1.1, 1.1, 1.1, 1.1}));
}

TEST(SkewConsensus, ASingleSupportedGroupBelowHalfADegreeSnapsToLevel) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 0.3, 100);
  page.Add({10, 100, 50, 60}, 5, 0);
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({0, 0, 0}));
  EXPECT_EQ(page.state.m_skew, 0);
}

// Two roots, each with a child: the children's groups at 1 and 2 degrees are close enough for
// the page, which takes (1 * 100 + 2 * 300) / 400 degrees.
TEST(SkewConsensus, CloseGroupAnglesAreAveragedForThePage) {
  Page page;
  page.AddLevel();
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 1, 100, 0);
  page.Add({10, 100, 50, 60}, 2, 300, 1);
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({1.75, 1.75, 1.75, 1.75}));
  EXPECT_THAT(page.state.m_skew, DoubleNear(Radians(1.75), 1e-12));
}

// The groups at 3 and 0 degrees are too far apart for one page angle, and each settles with the
// level group above it. The container and the text inside it have no support anywhere up to the
// level blob: they stay unsettled and take the angle of the strongest group, the first at 3
// degrees, although their climb ended on the level blob.
TEST(SkewConsensus, GroupsWithoutEvidenceUpToTheLevelBlobTakeTheStrongestAngle) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 3, 100);
  page.Add({150, 350, 50, 250}, 0, 0).m_isContainer = true;
  page.Add({200, 300, 100, 110}, 5, 0, 2);
  page.Add({10, 100, 260, 290}, 0, 100).m_isContainer = true;
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({0, 3, 3, 3, 0}));
  EXPECT_EQ(page.state.m_skew, 0);
}

TEST(SkewConsensus, WithoutSupportEveryGroupedBlobIsLevelAndValid) {
  Page page;
  page.state.m_skew = 1;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 3, 0);
  page.Add({10, 100, 50, 60}, 4, -5);
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({0, 0, 0}));
  EXPECT_EQ(page.state.m_skew, 0);
  EXPECT_THAT(page.support, ElementsAre(0, 0, 0));
  EXPECT_THAT(page.state.m_blobs, Each(Field(&BlobRecord::m_skewValid, true)));
}

TEST(SkewConsensus, ABlobOutsideTheContainerTreeKeepsItsAngle) {
  Page page;
  page.AddLevel();
  page.Add({10, 100, 10, 20}, 2, 100);
  page.Add({10, 100, 50, 60}, 3, 100, 7);
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({2, 2, 3}));
  EXPECT_FALSE(page.state.m_blobs[2].m_skewValid);
}

// Without containers every blob is in one group.
TEST(SkewConsensus, WithoutContainersAllBlobsShareAGroup) {
  Page page;
  page.Add({10, 100, 10, 20}, 1, 100, 5);
  page.Add({10, 100, 50, 60}, 2, 300, 5);
  ASSERT_EQ(page.Run(), ZS_OK);
  EXPECT_THAT(page.Angles(), AreAngles({1.75, 1.75}));
}

}  // namespace
}  // namespace vesparol::zoning
