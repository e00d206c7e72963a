/*
 * Checks how BuildRegions turns the blob list of a page into regions with types, parents,
 * containers, levels and text orientation. The first tests send a drawn page through SetImage,
 * RunStage1 and ExtractBlobs, in that order, so a failure in those stages shows up here too. The
 * others fill the blob list by hand and set flags, boxes and levels directly. Their regions come
 * out in the order of the blobs, and the checks rely on that when they look up a region by index.
 */
#include "zoning/regions/build_regions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawn_map.h"
#include "support/noise.h"
#include "zoning/blobs/extract_blobs.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;
constexpr std::uint8_t kWhite = 255;
constexpr std::uint8_t kBlack = 0;

// A drawn page through the first stage and the blob extraction.
ZoningState ExtractedPage(Size size, const std::vector<Patch>& patches) {
  const std::vector<std::uint8_t> rgb = PatchedRgb(size, kWhite, patches);
  ZoningState state;
  // EXPECT and not ASSERT: a failed ASSERT returns without a value, which does not compile in a
  // function that returns a state. A failing stage is therefore reported, but the later ones still
  // run.
  EXPECT_EQ(SetImage(state, kDpi, size, rgb), ZS_OK);
  EXPECT_EQ(RunStage1(state), ZS_OK);
  EXPECT_EQ(ExtractBlobs(state), ZS_OK);
  return state;
}

// The page itself has to arrive as a blob even with nothing drawn on it, since an empty blob list
// gives no regions at all.
TEST(BuildRegions, ABlankPageIsOneBackgroundRegionOverTheImage) {
  ZoningState state = ExtractedPage({200, 150}, {});
  ASSERT_EQ(BuildRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  const RegionRecord& page = state.m_regions[0];
  EXPECT_EQ(page.m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(page.m_box, (Box{0, 200, 0, 150}));
  EXPECT_EQ(page.m_level, 0);
  EXPECT_EQ(page.m_parent, 0);
  EXPECT_TRUE(page.m_isBackgroundLevel);
  EXPECT_FALSE(page.m_fromText);
  EXPECT_EQ(page.m_textSize, kNoTextSize);
  EXPECT_EQ(page.m_orientation, 0);
  EXPECT_EQ(state.m_orientation, 0);
}

// Twelve lines of letters drawn as thin outlined boxes 7 pixels across and 4 to 11 along the
// line, with wider gaps between words. On its side the lines run down the page.
ZoningState TextPage(bool onItsSide) {
  const Size size = onItsSide ? Size{300, 400} : Size{400, 300};
  std::vector<Patch> strokes;
  test::Noise noise(7);
  constexpr int kAcross = 7;
  // Nothing is drawn off the page: the last line starts at 40 + 11 * 16 = 216 and ends at 223 of
  // 300 across, and a letter starts at 339 at the latest, so it ends by 350 of 400 along.
  for (int line = 0; line < 12; ++line) {
    const int across = 40 + line * 16;
    for (int along = 40; along < 340;) {
      const int length = noise.Between(4, 11);
      // Two strokes along the line and two across it.
      const std::vector<Box> letter = {
          {along, along + length, across, across + 1},
          {along, along + length, across + kAcross - 1, across + kAcross},
          {along, along + 1, across, across + kAcross},
          {along + length - 1, along + length, across, across + kAcross}};
      for (const Box& box : letter) {
        // Swapping the x and y ranges mirrors the letter over the diagonal instead of turning it:
        // {40, 45, 40, 41} becomes {40, 41, 40, 45}. An outlined box looks the same either way.
        strokes.push_back({onItsSide ? Box{box.y0, box.y1, box.x0, box.x1} : box, kBlack});
      }
      // The gap is 3 pixels within a word and 9 between words: after a letter from 40 to 45 the
      // next starts at 48 or 54.
      along += length + 3 + (noise.Chance(15) ? 6 : 0);
    }
  }
  return ExtractedPage(size, strokes);
}

TEST(BuildRegions, APageOnItsSideHasVerticalText) {
  for (const bool onItsSide : {false, true}) {
    ZoningState state = TextPage(onItsSide);
    ASSERT_EQ(BuildRegions(state), ZS_OK);
    const int expected = onItsSide ? 90 : 0;
    EXPECT_EQ(state.m_orientation, expected);
    int textRegions = 0;
    for (const RegionRecord& region : state.m_regions) {
      if (region.m_type != RegionClass::TEXT) continue;
      ++textRegions;
      EXPECT_EQ(region.m_orientation, expected);
    }
    // Without this count a page on which no text was found would pass, as the loop would have
    // checked no orientation.
    EXPECT_GE(textRegions, 1) << (onItsSide ? "on its side" : "upright");
  }
}

TEST(BuildRegions, AnEmptyBlobListBuildsNothing) {
  ZoningState state;
  state.m_gray = ByteMap({50, 50});
  state.m_resolution = {kDpi, kDpi};
  // Differs from the 0 that an upright page ends with, so a reset would show.
  state.m_orientation = 90;
  ASSERT_EQ(BuildRegions(state), ZS_OK);
  EXPECT_TRUE(state.m_regions.empty());
  EXPECT_EQ(state.m_orientation, 90);
}

// ---- Hand-made blob lists, to see how blobs become regions.

constexpr Size kImage{300, 300};

BlobRecord Blob(const Box& box, int level = kNoLevel) {
  BlobRecord blob;
  blob.ReplaceShape(test::BoxShape(box));
  blob.m_level = level;
  // Text size and part count are set here so that the tests can see that regions do not take them
  // over from their blobs.
  blob.m_textSize = 25;
  blob.m_partCount = 3;
  return blob;
}

ZoningState StateWith(std::vector<BlobRecord> blobs, int levelBlobCount) {
  ZoningState state;
  state.m_gray = ByteMap(kImage, kWhite);
  state.m_levelMap = ByteMap(kImage);
  state.m_resolution = {kDpi, kDpi};
  state.m_blobs = std::move(blobs);
  state.m_levelBlobCount = levelBlobCount;
  return state;
}

TEST(BuildRegions, BlobsBecomeRegionsWithTheirTypesLinksAndLevels) {
  // Only the page has a level. The text has to fetch its 3 in two steps, through the frame.
  BlobRecord page = Blob({0, 300, 0, 300}, 3);
  page.m_isLevelBlob = true;
  page.m_isPhotoBlob = true;  // A level blob first of all.
  BlobRecord frame = Blob({20, 200, 20, 200});
  frame.m_isPhotoBlob = true;
  frame.m_isContainer = true;
  BlobRecord inFrame = Blob({60, 90, 60, 90});
  BlobRecord photo = Blob({220, 280, 220, 280});
  photo.m_isPhotoBlob = true;
  photo.m_runs = {};  // Not built: the region gets none either.
  ZoningState state = StateWith({page, frame, inFrame, photo}, 1);
  ASSERT_EQ(BuildRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 4u);
  const std::vector<RegionRecord>& regions = state.m_regions;

  EXPECT_EQ(regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_TRUE(regions[0].m_isBackgroundLevel);
  EXPECT_EQ(regions[0].m_parent, 0);
  EXPECT_EQ(regions[1].m_type, RegionClass::PHOTO);
  EXPECT_TRUE(regions[1].m_isContainer);
  EXPECT_FALSE(regions[1].m_fromText);
  EXPECT_EQ(regions[2].m_type, RegionClass::TEXT);
  EXPECT_TRUE(regions[2].m_fromText);
  EXPECT_EQ(regions[3].m_type, RegionClass::PHOTO);

  // The text lies in the frame, which lies on the page.
  EXPECT_EQ(regions[1].m_parent, 0);
  // A parent need not be a container: the page is the frame's parent, but as a level blob it does
  // not count as its container.
  EXPECT_FALSE(regions[1].m_hasContainer);
  EXPECT_EQ(regions[2].m_parent, 1);
  EXPECT_TRUE(regions[2].m_hasContainer);
  EXPECT_EQ(regions[2].m_container, 1);
  EXPECT_EQ(regions[2].m_link, 1);
  EXPECT_EQ(regions[3].m_parent, 0);
  EXPECT_FALSE(regions[3].m_hasContainer);
  EXPECT_EQ(regions[3].m_link, kNone);

  // Unset levels come down the chain of parents, however long.
  for (const RegionRecord& region : regions) EXPECT_EQ(region.m_level, 3);

  EXPECT_TRUE(regions[3].m_runs.IsEmpty());
  EXPECT_EQ(regions[3].m_outline, BoxOutline({220, 280, 220, 280}));
  EXPECT_FALSE(regions[2].m_runs.IsEmpty());
  for (const RegionRecord& region : regions) {
    EXPECT_EQ(region.m_textSize, kNoTextSize);
    EXPECT_EQ(region.m_partCount, 0);
  }
}

TEST(BuildRegions, ALevelChainThatReachesNoLevelEndsAtTheLightest) {
  // Without level blobs there are no parents to inherit from.
  BlobRecord frame = Blob({20, 200, 20, 200});
  frame.m_isPhotoBlob = true;
  frame.m_isContainer = true;
  ZoningState state = StateWith({frame, Blob({60, 90, 60, 90})}, 0);
  ASSERT_EQ(BuildRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  // With no level blob there is no page to fall back on, so a region outside all containers has no
  // parent. The text's chain runs from 1 to 0 and ends there without a level.
  EXPECT_EQ(state.m_regions[0].m_parent, kNone);
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
  EXPECT_EQ(state.m_regions[0].m_level, 0);
  EXPECT_EQ(state.m_regions[1].m_level, 0);
}

TEST(BuildRegions, ContainersThatAreEachOthersParentsGetTheLightestLevel) {
  // Equal outlines hold each other, so neither chain of parents ever reaches a level.
  BlobRecord frame = Blob({20, 200, 20, 200});
  frame.m_isPhotoBlob = true;
  frame.m_isContainer = true;
  // The parents run 0, 1, 0 and so on, and the text's chain leads into the same loop. Following
  // parents until a level turns up would never end here, so the search has to stop by itself.
  ZoningState state = StateWith({frame, frame, Blob({60, 90, 60, 90})}, 0);
  ASSERT_EQ(BuildRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[0].m_parent, 1);
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
  for (const RegionRecord& region : state.m_regions) EXPECT_EQ(region.m_level, 0);
}

}  // namespace
}  // namespace vesparol::zoning
