/*
 * Checks how a blob whose skew lies outside a window of angles is absorbed by larger blobs near
 * it. The search marks blobs of the same kind in a square around the outlier, the mass test
 * compares their summed area with a multiple of the outlier's, and the grouping step clears the
 * outlier mark when the neighbours weigh enough. Boxes are half-open, so many cases set a box that
 * just reaches the square beside one that starts where it ends.
 */
#include "zoning/core/skew_neighbours.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

constexpr Size kImage{400, 300};
constexpr double kLo = 0.0;
constexpr double kHi = 0.01;

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// The area is set apart from the box, so a test can choose the mass ratio without moving anything:
// the outlier in Group has a box of 1000 pixels but an area of 100.
BlobRecord Blob(const Box& box, std::int64_t area, double skew = 0, bool photo = false) {
  BlobRecord blob;
  blob.m_box = box;
  blob.m_area = area;
  blob.m_skew = skew;
  blob.m_isPhotoBlob = photo;
  return blob;
}

// An outlier of area 100 in a line of text, and the line below it inside the window.
struct Group {
  std::vector<BlobRecord> blobs;
  std::vector<std::uint8_t> inWindow{0, 1};
  std::vector<std::uint8_t> outlier{1, 0};
  std::vector<int> groups{0, 0};
  std::vector<int> support{10, 10};

  // The outlier is 100 wide and 10 high, so its square covers rows 55 to 155 of its own columns
  // and holds the neighbour at rows 120 to 130. The neighbour's skew is the middle of the window.
  Group(double outlierSkew, std::int64_t neighbourArea, bool neighbourIsPhoto = false)
      : blobs{Blob({100, 200, 100, 110}, 100, outlierSkew),
              Blob({100, 200, 120, 130}, neighbourArea, kHi / 2, neighbourIsPhoto)} {}

  // Returns the number of outliers left, or nothing when the arguments disagree. The marks in
  // outlier are updated in place, so a second run starts from what the first one left.
  std::optional<int> Run(int expectedMembers = 2) {
    return GroupSkewNeighbours(blobs, {inWindow, outlier}, 0, groups, support, kLo, kHi,
                               expectedMembers, kImage);
  }
};

TEST(GroupSkewNeighbours, CloseOutliersNeedFiveTimesTheirAreaAndFartherOnesTen) {
  struct Case {
    double degreesOutside;
    std::int64_t neighbourArea;
    int remaining;
  };
  // With an outlier area of 100, one degree outside needs 500 and three degrees need 1000, on
  // either side of the window. At six degrees even 100000 does not absorb it.
  for (const Case& c : {Case{1, 500, 0}, Case{1, 490, 1}, Case{3, 500, 1}, Case{3, 1000, 0},
                        Case{6, 100000, 1}, Case{-1, 500, 0}, Case{-3, 999, 1}}) {
    SCOPED_TRACE(c.degreesOutside);
    // Degrees are counted from the nearer end of the window: positive ones above kHi, negative
    // ones below kLo.
    const double skew =
        c.degreesOutside > 0 ? kHi + Radians(c.degreesOutside) : kLo + Radians(c.degreesOutside);
    Group group(skew, c.neighbourArea);
    EXPECT_THAT(group.Run(), Optional(c.remaining));
    EXPECT_THAT(group.outlier, ElementsAre(c.remaining, 0));
  }
}

TEST(GroupSkewNeighbours, BlobsOfAnotherKindNeverAbsorb) {
  Group group(kHi + Radians(1), 100000, true);
  EXPECT_THAT(group.Run(), Optional(1));
  // The first run left the outlier marked, so the same group can be run again now that both blobs
  // are photos.
  group.blobs[0].m_isPhotoBlob = true;
  EXPECT_THAT(group.Run(), Optional(0));
}

TEST(GroupSkewNeighbours, UnsupportedBlobsAreNeitherMembersNorTested) {
  Group group(kHi + Radians(1), 500);
  // Without support, blob 0 is no longer counted as a member, so the expected count drops to 1.
  // Its mark stays although a neighbour of 500 would be enough to absorb it.
  group.support[0] = 0;
  EXPECT_THAT(group.Run(1), Optional(1));
  EXPECT_THAT(group.outlier, ElementsAre(1, 0));
}

TEST(GroupSkewNeighbours, ArgumentsThatDisagreeChangeNothing) {
  Group group(kHi + Radians(1), 500);
  // Three mismatches in turn: three members expected where there are two, a third argument of 2
  // that no entry of groups holds, and groups one entry shorter than the blobs.
  EXPECT_EQ(group.Run(3), std::nullopt);
  EXPECT_EQ(GroupSkewNeighbours(group.blobs, {group.inWindow, group.outlier}, 2, group.groups,
                                group.support, kLo, kHi, 2, kImage),
            std::nullopt);
  group.groups.pop_back();
  EXPECT_EQ(group.Run(), std::nullopt);
  EXPECT_THAT(group.outlier, ElementsAre(1, 0));
}

// Blob 0 searches; blobs 1 to 4 are candidates around it.
std::vector<std::uint8_t> Around(BlobRecord searcher, std::vector<Box> others,
                                 Size image = kImage) {
  // The searcher is marked as a candidate too, so the 0 that leads each expected list shows that a
  // blob never finds itself.
  std::vector<BlobRecord> blobs{searcher};
  for (const Box& box : others) blobs.push_back(Blob(box, 1));
  std::vector<std::uint8_t> candidates(blobs.size(), 1);
  return FindNeighboursInSquare(blobs, 0, candidates, image);
}

// A wide blob at the top: the square of side 40 would start above the image, and is shifted
// down to rows 0 to 40 over the blob's own columns.
TEST(FindNeighboursInSquare, AWideBlobSearchesAboveAndBelowWithinTheImage) {
  EXPECT_THAT(Around(Blob({100, 140, 10, 20}, 1),
                     {{120, 130, 38, 45}, {120, 130, 40, 45}, {140, 150, 5, 10}, {90, 101, 5, 10}}),
              ElementsAre(0, 1, 0, 0, 1));
  // At the bottom it is shifted up to rows 260 to 300.
  EXPECT_THAT(Around(Blob({100, 140, 290, 300}, 1), {{120, 130, 255, 261}, {120, 130, 250, 260}}),
              ElementsAre(0, 1, 0));
}

// Square of side 60 centred on column 15: shifted right to columns 0 to 60.
TEST(FindNeighboursInSquare, ATallBlobSearchesLeftAndRight) {
  // The first two boxes differ by one column at the square's right end, 60, and the last two by
  // one row at its lower end, 160.
  EXPECT_THAT(Around(Blob({10, 20, 100, 160}, 1),
                     {{59, 70, 120, 130}, {60, 70, 120, 130}, {0, 5, 159, 170}, {0, 5, 160, 170}}),
              ElementsAre(0, 1, 0, 1, 0));
}

TEST(FindNeighboursInSquare, ADecidedDirectionOverridesTheShape) {
  // By its shape this blob would search a square of side 40, rows 85 to 125 over columns 100 to
  // 140, and find all three boxes.
  BlobRecord wide = Blob({100, 140, 100, 110}, 1);
  wide.m_orientationDecided = true;
  wide.m_horizontalText = false;
  // Columns of a square of side 10 around column 120: 115 to 125.
  EXPECT_THAT(Around(wide, {{124, 130, 100, 101}, {125, 130, 100, 101}, {120, 121, 90, 100}}),
              ElementsAre(0, 1, 0, 0));
}

TEST(FindNeighboursInSquare, ASquareLargerThanTheImageShrinksToIt) {
  EXPECT_THAT(Around(Blob({0, 100, 5, 10}, 1), {{0, 1, 19, 20}}, {100, 20}), ElementsAre(0, 1));
}

TEST(FindNeighboursInSquare, OnlyCandidatesOfTheSameKindCount) {
  std::vector<BlobRecord> blobs{Blob({100, 140, 100, 110}, 1), Blob({100, 140, 112, 114}, 1),
                                Blob({100, 140, 112, 114}, 1, 0, true),
                                Blob({100, 140, 112, 114}, 1)};
  // Blob 2 fails as a photo and blob 3 for want of a candidate mark, though both have the same box
  // as blob 1.
  const std::vector<std::uint8_t> candidates{1, 1, 1, 0};
  EXPECT_THAT(FindNeighboursInSquare(blobs, 0, candidates, kImage), ElementsAre(0, 1, 0, 0));
  // An index one past the last blob finds nothing, but the result still has one entry for each
  // blob.
  EXPECT_THAT(FindNeighboursInSquare(blobs, 4, candidates, kImage), ElementsAre(0, 0, 0, 0));
}

TEST(TestNeighbourMass, NeedsExactlyTheExpectedNeighboursAndTheRoundedMultiple) {
  const std::vector<BlobRecord> blobs{Blob({}, 101), Blob({}, 300), Blob({}, 204)};
  const std::vector<std::uint8_t> marks{1, 1, 1};  // The blob's own mark does not count.
  // 4.995 times 101 is 504.495, which rounds to the 504 of the neighbours; 5.0 times is 505.
  EXPECT_TRUE(TestNeighbourMass(blobs, 0, marks, 2, 4.995));
  EXPECT_FALSE(TestNeighbourMass(blobs, 0, marks, 2, 5.0));
  // Two neighbours are marked, so expecting one fails even though their area is sufficient.
  EXPECT_FALSE(TestNeighbourMass(blobs, 0, marks, 1, 4.995));
  EXPECT_FALSE(TestNeighbourMass(blobs, -1, marks, 2, 4.995));
}

}  // namespace
}  // namespace vesparol::zoning
