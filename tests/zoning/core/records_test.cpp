#include "zoning/core/records.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using test::BoxShape;
using test::DrawRuns;
using testing::ElementsAre;

// A region's place in the list, told by a tag it carries, and its three links.
struct Linked {
  int tag = 0;
  int parent = 0;
  int link = kNone;
  int container = kNone;

  bool operator==(const Linked&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Linked& r) {
    return out << "{tag " << r.tag << ", parent " << r.parent << ", link " << r.link
               << ", container " << r.container << "}";
  }
};

std::vector<RegionRecord> RegionsLinked(const std::vector<Linked>& links) {
  std::vector<RegionRecord> regions(links.size());
  for (std::size_t k = 0; k < links.size(); ++k) {
    regions[k].m_textSize = links[k].tag;
    regions[k].m_parent = links[k].parent;
    regions[k].m_link = links[k].link;
    regions[k].m_container = links[k].container;
  }
  return regions;
}

std::vector<Linked> LinksOf(const std::vector<RegionRecord>& regions) {
  std::vector<Linked> links;
  for (const RegionRecord& r : regions)
    links.push_back({r.m_textSize, r.m_parent, r.m_link, r.m_container});
  return links;
}

TEST(RegionRecord, UnlinkedRegionsBelongToNoneButHaveParentZero) {
  const RegionRecord region;
  EXPECT_EQ(region.m_link, kNone);
  EXPECT_EQ(region.m_container, kNone);
  EXPECT_EQ(region.m_index, kNone);
  EXPECT_EQ(region.m_parent, 0);
  const BlobRecord blob;
  EXPECT_EQ(blob.m_parent, 0);
  EXPECT_EQ(blob.m_textSize, kNoTextSize);
  EXPECT_TRUE(blob.m_horizontalText);
}

TEST(RegionRecord, RemovalHandsChildrenOnAndRenumbersEveryLink) {
  const struct {
    const char* name;
    std::vector<Linked> before;
    int removed;
    bool isContainer;
    std::vector<Linked> after;
  } cases[] = {
      {"a root container's children become roots",
       {{0, 0}, {1, 1}, {2, 1}, {3, 1}},
       1,
       true,
       {{0, 0}, {2, 1}, {3, 2}}},
      {"children go to the grandparent before the removed one",
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}},
       1,
       true,
       {{0, 0}, {2, 0}, {3, 0}}},
      {"children go to the grandparent after it, renumbered",
       {{0, 2}, {1, 0}, {2, 2}, {3, 0}},
       0,
       true,
       {{1, 1}, {2, 1}, {3, 1}}},
      {"a plain region's children are handed on as well",
       {{0, 0}, {1, 2}, {2, 2}, {3, 0}},
       2,
       false,
       {{0, 0}, {1, 1}, {3, 0}}},
      {"a link or container naming the removed one names none",
       {{0, 0, 2, 2}, {1, 1, 3, 1}, {2, 2}, {3, 3, 0, 3}},
       2,
       false,
       {{0, 0, kNone, kNone}, {1, 1, 2, 1}, {3, 2, 0, 2}}},
      {"the last entry goes without a shift", {{0, 0}, {1, 0}}, 1, false, {{0, 0}}},
      {"an index before the list changes nothing", {{0, 0}, {1, 0}}, -1, false, {{0, 0}, {1, 0}}},
      {"an index past it neither", {{0, 0}, {1, 0}}, 2, false, {{0, 0}, {1, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RegionRecord> regions = RegionsLinked(c.before);
    if (c.removed >= 0 && c.removed < std::ssize(regions))
      regions[c.removed].m_isContainer = c.isContainer;
    RemoveFromList(regions, c.removed);
    EXPECT_EQ(LinksOf(regions), c.after);
  }
}

TEST(BlobRecord, RemovalHandsChildrenOnInOrder) {
  // Blob k has level k, so the level shows where it went.
  auto blobs = [](std::vector<int> parents) {
    std::vector<BlobRecord> list(parents.size());
    for (std::size_t k = 0; k < parents.size(); ++k) {
      list[k].m_level = static_cast<int>(k);
      list[k].m_parent = parents[k];
    }
    return list;
  };
  auto levelsAndParents = [](const std::vector<BlobRecord>& list) {
    std::vector<std::array<int, 2>> result;
    for (const BlobRecord& blob : list) result.push_back({blob.m_level, blob.m_parent});
    return result;
  };

  std::vector<BlobRecord> levelBlobRemoved = blobs({0, 0, 0, 2});
  levelBlobRemoved[0].m_isLevelBlob = true;
  RemoveFromList(levelBlobRemoved, 0);
  EXPECT_THAT(levelsAndParents(levelBlobRemoved),
              ElementsAre(std::array{1, 0}, std::array{2, 1}, std::array{3, 1}));

  std::vector<BlobRecord> textBlobRemoved = blobs({0, 0, 1, 2});
  RemoveFromList(textBlobRemoved, 2);
  EXPECT_THAT(levelsAndParents(textBlobRemoved),
              ElementsAre(std::array{0, 0}, std::array{1, 0}, std::array{3, 1}));
}

// Removing several entries at once leaves what removing them one by one from the first leaves:
// children handed on along chains of removed parents, parents that form a loop, links to removed
// entries, and indexes outside the list, which shift as the list shortens.
TEST(RegionRecord, RemovingSeveralAtOnceMatchesRemovingThemInTurn) {
  const struct {
    const char* name;
    std::vector<Linked> before;
    std::vector<bool> removed;
  } cases[] = {
      {"a chain of removed parents", {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}}, {0, 1, 1, 0, 0}},
      {"a removed root's children", {{0, 0}, {1, 1}, {2, 1}, {3, 2}}, {0, 1, 0, 0}},
      {"parents in a loop", {{0, 1}, {1, 2}, {2, 0}, {3, 0}}, {1, 0, 1, 0}},
      {"a parent removed after its child", {{0, 3}, {1, 0}, {2, 3}, {3, 3}}, {1, 0, 0, 1}},
      {"links and containers", {{0, 0, 2, 3}, {1, 0, 1, 2}, {2, 1, 0, 0}, {3, 3}}, {0, 0, 1, 1}},
      {"indexes outside the list", {{0, -2, 9, 4}, {1, 7, 1, kNone}, {2, 1}}, {1, 0, 1}},
      {"flags cut short", {{0, 0}, {1, 0}, {2, 1}}, {1}},
      {"nothing removed", {{0, 0}, {1, 0}}, {0, 0}},
      {"everything removed", {{0, 0}, {1, 0}, {2, 1}}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RegionRecord> inTurn = RegionsLinked(c.before);
    // From the first on, each where the removals before it left it.
    int shift = 0;
    for (int k = 0; k < std::ssize(c.removed); ++k) {
      if (!c.removed[k]) continue;
      RemoveFromList(inTurn, k - shift);
      ++shift;
    }
    std::vector<RegionRecord> atOnce = RegionsLinked(c.before);
    RemoveEntriesFromList(atOnce, c.removed);
    EXPECT_EQ(LinksOf(atOnce), LinksOf(inTurn));
  }
}

TEST(BlobRecord, RemovingSeveralAtOnceMatchesRemovingThemInTurn) {
  // Seeded lists whose parents point anywhere, themselves and past the ends included.
  std::uint32_t seed = 12345;
  const auto next = [&](int bound) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(bound));
  };
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    const int count = 1 + next(12);
    std::vector<BlobRecord> inTurn(static_cast<std::size_t>(count));
    std::vector<bool> removed(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
      inTurn[k].m_level = k;
      inTurn[k].m_parent = next(count + 3) - 1;
      removed[k] = next(3) == 0;
    }
    std::vector<BlobRecord> atOnce = inTurn;
    int shift = 0;
    for (int k = 0; k < count; ++k) {
      if (!removed[k]) continue;
      RemoveFromList(inTurn, k - shift);
      ++shift;
    }
    RemoveEntriesFromList(atOnce, removed);
    ASSERT_EQ(atOnce.size(), inTurn.size());
    for (std::size_t k = 0; k < atOnce.size(); ++k) {
      EXPECT_EQ(atOnce[k].m_level, inTurn[k].m_level);
      EXPECT_EQ(atOnce[k].m_parent, inTurn[k].m_parent);
    }
  }
}

// Gray x + 10 y; red, green and blue apart from it and each other.
struct TestPlanes {
  TestPlanes(Size size = {6, 4}) : gray(size) {
    for (ByteMap& plane : colour) plane = ByteMap(size);
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        gray.At(x, y) = static_cast<std::uint8_t>(x + 10 * y);
        colour[0].At(x, y) = static_cast<std::uint8_t>(100 + x + 10 * y);
        colour[1].At(x, y) = static_cast<std::uint8_t>(150 + x + 10 * y);
        colour[2].At(x, y) = static_cast<std::uint8_t>(200 + x);
      }
    }
  }

  ImagePlanes Colour() const { return {gray, colour, true}; }
  ImagePlanes Gray() const { return {gray, colour, false}; }

  ByteMap gray;
  std::array<ByteMap, 3> colour;
};

RegionRecord RegionWithOutline(OutlinePolygon outline) {
  RegionRecord region;
  region.m_outline = std::move(outline);
  region.m_area = 99;
  return region;
}

TEST(RegionRecord, HistogramsCountOnlyPixelsInsideTheImage) {
  const TestPlanes planes;
  RegionRecord region = RegionWithOutline(BoxOutline({4, 8, 1, 3}));
  ASSERT_EQ(region.BuildRunsAndHistograms(planes.Colour()), ZS_OK);
  EXPECT_EQ(region.m_area, 4);
  ASSERT_EQ(region.m_histograms.size(), 4u);
  for (const int value : {14, 15, 24, 25}) {
    EXPECT_EQ(region.m_histograms[0][value], 1) << value;
    EXPECT_EQ(region.m_histograms[1][100 + value], 1) << value;
    EXPECT_EQ(region.m_histograms[2][150 + value], 1) << value;
  }
  EXPECT_EQ(region.m_histograms[3][204], 2);
  EXPECT_EQ(region.m_histograms[3][205], 2);
  // The runs are those of the outline; only the counting is clipped.
  EXPECT_THAT(region.m_runs.Row(1), ElementsAre(Range{4, 8}));
}

TEST(RegionRecord, GrayInputHasOneHistogram) {
  const TestPlanes planes;
  RegionRecord region = RegionWithOutline(BoxOutline({0, 6, 0, 4}));
  ASSERT_EQ(region.BuildRunsAndHistograms(planes.Gray()), ZS_OK);
  ASSERT_EQ(region.m_histograms.size(), 1u);
  EXPECT_EQ(region.m_area, 24);
}

TEST(RegionRecord, AnExistingRunShapeIsCountedAsItIs) {
  const TestPlanes planes;
  RegionRecord region = RegionWithOutline(BoxOutline({0, 6, 0, 4}));
  region.m_runs = DrawRuns({"#"}, {2, 3});
  ASSERT_EQ(region.BuildRunsAndHistograms(planes.Gray()), ZS_OK);
  EXPECT_EQ(region.m_area, 1);
  EXPECT_EQ(region.m_histograms[0][32], 1);
}

TEST(RegionRecord, NothingIsBuiltWithoutAUsableOutlineOrImage) {
  const TestPlanes planes;
  const TestPlanes noPixels({0, 0});
  const std::array<ByteMap, 3> noColour;
  const struct {
    const char* name;
    OutlinePolygon outline;
    ImagePlanes image;
  } cases[] = {
      {"four vertices", {{0, 0}, {3, 0}, {3, 3}, {0, 0}}, planes.Gray()},
      {"no pixels", BoxOutline({0, 2, 0, 2}), noPixels.Colour()},
      {"no colour planes for colour", BoxOutline({0, 2, 0, 2}), {planes.gray, noColour, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegionRecord region = RegionWithOutline(c.outline);
    region.m_histograms.resize(1);
    EXPECT_EQ(region.BuildRunsAndHistograms(c.image), ZS_OK);
    EXPECT_FALSE(region.HasHistograms());
    EXPECT_TRUE(region.m_runs.IsEmpty());
    EXPECT_EQ(region.m_area, 99);
  }
}

TEST(RegionRecord, AnOutlineBelowTheImageFails) {
  const TestPlanes planes;
  RegionRecord region = RegionWithOutline(BoxOutline({0, 6, 5, 9}));
  EXPECT_EQ(region.BuildRunsAndHistograms(planes.Colour()), ZS_FAILED);
  EXPECT_FALSE(region.HasHistograms());
}

TEST(BlobRecord, FillRatioIsTheShareOfTheBoxUnderItsRuns) {
  const struct {
    const char* name;
    RunShape runs;
    Box box;
    double ratio;
  } cases[] = {
      {"a filled box", DrawRuns({"###", "###"}), {0, 3, 0, 2}, 1.0},
      {"an L", DrawRuns({"##", "#."}), {0, 2, 0, 2}, 0.75},
      {"a box wider than the runs", DrawRuns({"##", "#."}), {0, 4, 0, 2}, 0.375},
      {"a box without width", DrawRuns({"##", "#."}), {0, 0, 0, 2}, 0.0},
      {"no runs", {}, {0, 2, 0, 2}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BlobRecord blob;
    blob.m_runs = c.runs;
    blob.m_box = c.box;
    EXPECT_EQ(blob.ComputeFillRatio(), c.ratio);
  }
}

TEST(BlobRecord, ResetGeometryKeepsWhatTheBlobIsKnownFor) {
  BlobRecord blob;
  blob.ReplaceShape(BoxShape({1, 4, 1, 3}));
  blob.m_isLevelBlob = true;
  blob.m_isPhotoBlob = true;
  blob.m_level = 3;
  blob.m_isContainer = true;
  blob.m_skew = 0.1;
  blob.m_skewValid = true;
  blob.m_parent = 5;
  blob.m_textSize = 12;
  blob.m_partCount = 2;
  blob.m_horizontalText = false;
  blob.m_orientationDecided = true;

  blob.ResetGeometry();
  EXPECT_TRUE(blob.m_outline.empty());
  EXPECT_TRUE(blob.m_runs.IsEmpty());
  EXPECT_EQ(blob.m_box, Box{});
  EXPECT_EQ(blob.m_area, 0);
  EXPECT_FALSE(blob.m_isLevelBlob);
  EXPECT_FALSE(blob.m_isPhotoBlob);
  EXPECT_EQ(blob.m_level, 3);
  EXPECT_TRUE(blob.m_isContainer);
  EXPECT_EQ(blob.m_skew, 0.1);
  EXPECT_TRUE(blob.m_skewValid);
  EXPECT_EQ(blob.m_parent, 5);
  EXPECT_EQ(blob.m_textSize, 12);
  EXPECT_EQ(blob.m_partCount, 2);
  EXPECT_FALSE(blob.m_horizontalText);
  EXPECT_TRUE(blob.m_orientationDecided);
}

}  // namespace
}  // namespace vesparol::zoning
