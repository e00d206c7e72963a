#include "zoning/regions/container_links.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

BlobRecord Blob(const Box& box, int parent, bool isContainer = false) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_parent = parent;
  blob.m_isContainer = isContainer;
  return blob;
}

BlobRecord LevelBlob(const Box& box, int parent) {
  BlobRecord blob = Blob(box, parent);
  blob.m_isLevelBlob = true;
  return blob;
}

std::vector<int> ParentsOf(const std::vector<BlobRecord>& blobs) {
  std::vector<int> parents;
  for (const BlobRecord& blob : blobs) parents.push_back(blob.m_parent);
  return parents;
}

constexpr Box kPage{0, 300, 0, 300};
constexpr Box kFrame{20, 200, 20, 200};  // The container.

TEST(LinkBlobsToContainers, ContentOfAContainerGoesToItUnlessALevelBlobInsideIsCloser) {
  std::vector<BlobRecord> blobs = {
      LevelBlob(kPage, 0),
      LevelBlob({40, 120, 40, 120}, 0),   // A panel inside the frame.
      LevelBlob({210, 290, 20, 100}, 0),  // A panel outside it.
      Blob(kFrame, 0, true),
      Blob({150, 160, 150, 160}, 0),  // On the page, inside the frame.
      Blob({50, 60, 50, 60}, 1),      // On the panel inside the frame.
      Blob({220, 230, 30, 40}, 2),    // Outside the frame.
  };
  LinkBlobsToContainers(blobs, 3);
  EXPECT_EQ(ParentsOf(blobs), (std::vector<int>{0, 0, 0, 0, 3, 1, 2}));
}

TEST(LinkBlobsToContainers, BlobsInsideContentInAContainerGoToThatContent) {
  std::vector<BlobRecord> blobs = {
      LevelBlob(kPage, 0), Blob(kFrame, 0, true),
      Blob({40, 120, 40, 120}, 0),  // Content of the frame, no container itself.
      Blob({50, 60, 50, 60}, 0),    // Inside that content.
  };
  LinkBlobsToContainers(blobs, 1);
  EXPECT_EQ(ParentsOf(blobs), (std::vector<int>{0, 0, 1, 2}));
}

TEST(LinkBlobsToContainers, WithoutLevelBlobsAContainerTakesWhatItHoldsWhereverItIsListed) {
  std::vector<BlobRecord> blobs = {
      Blob({50, 60, 50, 60}, kNone),
      Blob(kFrame, kNone, true),
      Blob({150, 160, 150, 160}, kNone),
      Blob({250, 260, 250, 260}, kNone),
  };
  LinkBlobsToContainers(blobs, 0);
  EXPECT_EQ(ParentsOf(blobs), (std::vector<int>{1, kNone, 1, kNone}));
}

TEST(LinkBlobsToContainers, FewerThanTwoBlobsChangeNothing) {
  std::vector<BlobRecord> blobs = {Blob(kFrame, 5, true)};
  LinkBlobsToContainers(blobs, 0);
  EXPECT_EQ(blobs[0].m_parent, 5);
}

TEST(LinkBlobsToContainers, EqualOutlinesEndAsEachOthersParents) {
  // Two containers with one outline each hold the other; the linking still ends.
  std::vector<BlobRecord> blobs = {LevelBlob(kPage, 0), Blob(kFrame, 0, true),
                                   Blob(kFrame, 0, true), Blob({50, 60, 50, 60}, 0)};
  LinkBlobsToContainers(blobs, 1);
  EXPECT_EQ(ParentsOf(blobs), (std::vector<int>{0, 2, 1, 1}));
}

}  // namespace
}  // namespace vesparol::zoning
