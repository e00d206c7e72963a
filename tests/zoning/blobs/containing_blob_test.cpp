#include "zoning/blobs/containing_blob.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kImage{200, 100};

BlobRecord Blob(const Box& box, int level = 0, bool isLevelBlob = true) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_level = level;
  blob.m_isLevelBlob = isLevelBlob;
  return blob;
}

BlobRecord Content(const Box& box) { return Blob(box, kNoLevel, false); }

// The subject goes last, after the candidates, as the second pass appends it.
std::optional<int> ContainerOfLast(std::vector<BlobRecord> blobs) {
  const int last = static_cast<int>(blobs.size()) - 1;
  return FindContainingBlob(blobs, last, last, kImage);
}

TEST(FindContainingBlob, WithoutCandidatesThereIsNone) {
  const std::vector<BlobRecord> blobs = {Content({0, 5, 0, 5})};
  EXPECT_EQ(FindContainingBlob(blobs, 0, 0, kImage), kNone);
  EXPECT_EQ(FindContainingBlob(blobs, 1, 3, kImage), kNone);
}

TEST(FindContainingBlob, TheOneOutlineThatHoldsTheBlobWins) {
  // Blob 0 is a U whose box holds the subject, which sits in its notch; only blob 1 holds it.
  BlobRecord u = Blob({0, 100, 0, 100});
  u.m_outline = {{0, 0},   {30, 0},    {30, 60}, {70, 60}, {70, 0},
                 {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  EXPECT_EQ(ContainerOfLast({u, Blob({35, 65, 5, 55}, 3), Content({40, 50, 10, 20})}), 1);
}

TEST(FindContainingBlob, NestedLevelBlobsGiveTheInnermost) {
  EXPECT_EQ(ContainerOfLast(
                {Blob({0, 200, 0, 100}, 0), Blob({10, 60, 10, 60}, 3), Content({20, 30, 20, 30})}),
            1);
}

TEST(FindContainingBlob, SideBySideHoldersAreRankedByLevelThenFill) {
  // Two overlapping panels that both hold the subject, neither inside the other.
  struct Case {
    const char* what;
    int firstLevel;
    int secondLevel;
    int firstArea;
    int expected;
  };
  const Case cases[] = {
      {"equal: the lower index", 3, 3, 2000, 0},
      {"the higher level", 3, 5, 2000, 1},
      {"the lightest level before any other", 5, 0, 2000, 1},
      {"the better filled box", 3, 3, 1500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlobRecord first = Blob({0, 50, 0, 40}, c.firstLevel);
    first.m_area = c.firstArea;
    EXPECT_EQ(
        ContainerOfLast({first, Blob({10, 60, 0, 40}, c.secondLevel), Content({20, 30, 10, 20})}),
        c.expected);
  }
}

TEST(FindContainingBlob, OfTwoEqualOutlinesTheLaterIsInnermost) {
  EXPECT_EQ(ContainerOfLast({Blob({0, 50, 0, 50}), Blob({0, 50, 0, 50}), Content({5, 9, 5, 9})}),
            1);
}

TEST(FindContainingBlob, HoldersLeftUnrankedGiveTheSmallest) {
  // Only level blobs are narrowed, and of level blobs only those with a level; otherwise the
  // holder of the smallest area wins, wherever it stands in the list.
  struct Case {
    const char* what;
    BlobRecord larger;
    BlobRecord smaller;
  };
  const Case cases[] = {
      {"nested content blobs", Content({0, 100, 0, 100}), Content({10, 60, 10, 60})},
      {"overlapping level blobs without a level", Blob({10, 60, 0, 45}, kNoLevel),
       Blob({0, 50, 0, 40}, kNoLevel)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ContainerOfLast({c.larger, c.smaller, Content({20, 30, 20, 30})}), 1);
    EXPECT_EQ(ContainerOfLast({c.smaller, c.larger, Content({20, 30, 20, 30})}), 0);
  }
}

TEST(FindContainingBlob, AnOutlineReachingIntoTheBoxBeatsMoreSharedPixels) {
  // Blob 1 shares 150 pixels with the subject but only along its edges; a corner of blob 0,
  // which shares 20, lies strictly inside the subject's box.
  EXPECT_EQ(ContainerOfLast(
                {Blob({60, 100, 0, 12}, 2), Blob({40, 70, 15, 100}, 2), Content({40, 70, 10, 20})}),
            0);
}

TEST(FindContainingBlob, TheOneBoxThatHoldsTheBoxBeatsTheLargest) {
  // The subject sits in the notch of a U, sharing no pixel with it; the larger blob lies apart.
  BlobRecord u = Blob({0, 100, 0, 100});
  u.m_outline = {{0, 0},   {30, 0},    {30, 60}, {70, 60}, {70, 0},
                 {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  u.m_area = 100 * 100 - 40 * 60;
  EXPECT_EQ(ContainerOfLast({u, Blob({110, 200, 0, 100}), Content({40, 50, 10, 20})}), 0);
}

TEST(FindContainingBlob, AStraddlingBlobGoesToTheMostSharedPixels) {
  // 10 columns of the subject lie in blob 0, 20 in blob 1.
  EXPECT_EQ(ContainerOfLast(
                {Blob({0, 50, 0, 100}, 2), Blob({50, 100, 0, 100}, 2), Content({40, 70, 10, 20})}),
            1);
}

TEST(FindContainingBlob, ABlobApartFromAllGoesToTheLargest) {
  EXPECT_EQ(ContainerOfLast({Blob({0, 10, 0, 10}), Blob({20, 60, 0, 40}), Blob({70, 80, 0, 10}),
                             Content({150, 160, 50, 60})}),
            1);
}

TEST(FindContainingBlob, FailsWhenSharedPixelsCannotBeCounted) {
  // The subject lies below the image, so its outline crosses none of the image's rows.
  EXPECT_EQ(ContainerOfLast(
                {Blob({0, 50, 0, 400}), Blob({50, 100, 0, 400}), Content({40, 70, 200, 220})}),
            std::nullopt);
}

TEST(AssignBlobParent, ContentGetsTheInnermostLevelBlob) {
  std::vector<BlobRecord> blobs = {Blob({0, 200, 0, 100}, 0), Blob({10, 60, 10, 60}, 3),
                                   Content({20, 30, 20, 30})};
  EXPECT_EQ(AssignBlobParent(blobs, 2, 2, kImage), ZS_OK);
  EXPECT_EQ(blobs[2].m_parent, 1);
  EXPECT_EQ(AssignBlobParent(blobs, 2, 1, kImage), ZS_OK);
  EXPECT_EQ(blobs[1].m_parent, 0);
}

TEST(AssignBlobParent, ALevelBlobInNoOtherIsItsOwnParent) {
  std::vector<BlobRecord> blobs = {Blob({0, 50, 0, 50}), Blob({60, 120, 0, 50}, 4)};
  EXPECT_EQ(AssignBlobParent(blobs, 2, 1, kImage), ZS_OK);
  EXPECT_EQ(blobs[1].m_parent, 1);
}

TEST(AssignBlobParent, OnlyLevelBlobsAreCandidates) {
  // The content blob holds the subject; the level blob only shares pixels with it.
  std::vector<BlobRecord> blobs = {Blob({0, 50, 0, 100}, 2), Content({40, 100, 0, 100}),
                                   Content({45, 60, 10, 20})};
  EXPECT_EQ(AssignBlobParent(blobs, 2, 2, kImage), ZS_OK);
  EXPECT_EQ(blobs[2].m_parent, 0);
}

TEST(AssignBlobParent, WithoutCandidatesTheParentIsNone) {
  std::vector<BlobRecord> blobs = {Content({0, 5, 0, 5})};
  EXPECT_EQ(AssignBlobParent(blobs, 0, 0, kImage), ZS_OK);
  EXPECT_EQ(blobs[0].m_parent, kNone);
}

}  // namespace
}  // namespace vesparol::zoning
