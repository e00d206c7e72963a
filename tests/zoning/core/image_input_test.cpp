/*
 * Checks how interleaved RGB bytes become the gray plane and three colour planes of a state, and
 * how a region's box is cut out of one state into another. Page() loads a small picture through
 * SetImage, and its pixel values encode their own coordinates, so a wrong offset or stride in a
 * crop shows up as a wrong number. Boxes are x0, x1, y0, y1 with exclusive ends.
 */
#include "zoning/core/image_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace vesparol::zoning {
namespace {

using testing::ElementsAre;

// Four pixels whose gray values show the rounding of the mean.
constexpr std::array<std::uint8_t, 12> kRoundingBytes{255, 255, 255, 1, 0, 0, 1, 1, 0, 2, 2, 1};

// A 6 x 4 page: red k = x + 10 y, green k + 100 and blue k + 110, so that gray is k + 70.
std::vector<std::uint8_t> PageBytes() {
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const int k = x + 10 * y;
      bytes.push_back(static_cast<std::uint8_t>(k));
      bytes.push_back(static_cast<std::uint8_t>(k + 100));
      bytes.push_back(static_cast<std::uint8_t>(k + 110));
    }
  }
  return bytes;
}

ZoningState Page() {
  ZoningState page;
  const std::vector<std::uint8_t> bytes = PageBytes();
  // EXPECT_EQ, as ASSERT_EQ returns without a value and so does not compile in a function that
  // returns a state.
  EXPECT_EQ(SetImage(page, 75, {6, 4}, bytes), ZS_OK);
  return page;
}

RegionRecord RegionWithBox(const Box& box) {
  RegionRecord region;
  region.m_box = box;
  return region;
}

TEST(ImageInput, ColourIsSplitIntoPlanesAndTheirRoundedMean) {
  ZoningState state;
  ASSERT_EQ(SetImage(state, 150, {2, 2}, kRoundingBytes), ZS_OK);
  EXPECT_TRUE(state.IsColour());
  EXPECT_EQ(state.ImageSize(), (Size{2, 2}));
  EXPECT_EQ(state.m_resolution.x, 150);
  EXPECT_EQ(state.m_resolution.y, 150);
  // The means are 255, 1/3, 2/3 and 5/3, so rounding gives 0, 1 and 2 where truncation would give
  // 0, 0 and 1.
  EXPECT_THAT(state.m_gray.Bytes(), ElementsAre(255, 0, 1, 2));
  EXPECT_THAT(state.m_planes[0].Bytes(), ElementsAre(255, 1, 1, 2));
  EXPECT_THAT(state.m_planes[1].Bytes(), ElementsAre(255, 0, 1, 2));
  EXPECT_THAT(state.m_planes[2].Bytes(), ElementsAre(255, 0, 0, 1));
  EXPECT_TRUE(HasPixelsAndResolution(state));
}

// 30000 x 30000 pixels still fit a signed 32-bit int, but their 2,700,000,000 bytes do not. 65536
// x 65536 is 2^32, so a wrapped product would ask for no bytes and the 12 given would seem enough.
TEST(ImageInput, AFailedImageLeavesNone) {
  const struct {
    const char* name;
    Size size;
    std::size_t bytes;
  } cases[] = {
      {"a negative width", {-2, 2}, 12},
      {"a negative height", {2, -2}, 12},
      {"more bytes than 32 bits count", {30000, 30000}, 12},
      {"a pixel count that wraps to 0", {65536, 65536}, 12},
      {"too few bytes", {2, 2}, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a loaded page, so the checks below show that a failed call also drops the
    // earlier image.
    ZoningState state = Page();
    EXPECT_EQ(SetImage(state, 75, c.size, std::span(kRoundingBytes).first(c.bytes)), ZS_FAILED);
    EXPECT_FALSE(state.HasImage());
    EXPECT_TRUE(state.m_gray.IsEmpty());
    EXPECT_TRUE(state.m_planes[0].IsEmpty());
    EXPECT_FALSE(HasPixelsAndResolution(state));
  }
}

// SetImage accepts these inputs and HasImage holds, so callers need HasPixelsAndResolution to tell
// whether there is anything to process. Surplus bytes are no error: the sizes without pixels get
// 12 as well.
TEST(ImageInput, AnImageWithoutPixelsOrResolutionIsNothingToWorkOn) {
  const struct {
    const char* name;
    int dpi;
    Size size;
  } cases[] = {
      {"no pixels", 75, {0, 0}},
      {"no rows", 75, {5, 0}},
      {"no resolution", 0, {2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state;
    ASSERT_EQ(SetImage(state, c.dpi, c.size, kRoundingBytes), ZS_OK);
    EXPECT_TRUE(state.HasImage());
    EXPECT_FALSE(HasPixelsAndResolution(state));
  }
  ZoningState noBytes;
  EXPECT_EQ(SetImage(noBytes, 75, {0, 0}, {}), ZS_OK);
}

TEST(ImageInput, ACropReachingTheBordersIsCopied) {
  ZoningState page = Page();
  // SetImage sets both axes alike, so they are made to differ here to show that the crop takes
  // over x and y separately.
  page.m_resolution = {75, 100};
  ZoningState crop;
  SetImageFromRegion(crop, RegionWithBox({3, 6, 1, 4}), page);
  EXPECT_TRUE(crop.IsColour());
  EXPECT_EQ(crop.ImageSize(), (Size{3, 3}));
  EXPECT_EQ(crop.m_resolution.x, 75);
  EXPECT_EQ(crop.m_resolution.y, 100);
  // The crop's row 0 is page row 1, starting at column 3: k = 13, gray 83.
  EXPECT_THAT(crop.m_gray.Row(0), ElementsAre(83, 84, 85));
  EXPECT_THAT(crop.m_gray.Row(2), ElementsAre(103, 104, 105));
  EXPECT_THAT(crop.m_planes[0].Row(1), ElementsAre(23, 24, 25));
  EXPECT_THAT(crop.m_planes[1].Row(1), ElementsAre(123, 124, 125));
  EXPECT_THAT(crop.m_planes[2].Row(1), ElementsAre(133, 134, 135));
}

TEST(ImageInput, ABoxThatLeavesThePageIsNoCrop) {
  const ZoningState page = Page();
  const ZoningState noImage;
  const struct {
    const char* name;
    Box box;
    const ZoningState& parent;
  } cases[] = {
      {"one column past the right", {3, 7, 1, 4}, page},
      {"one row past the bottom", {3, 6, 1, 5}, page},
      {"left of the page", {-1, 2, 0, 2}, page},
      {"above it", {0, 2, -1, 2}, page},
      {"inverted", {4, 2, 0, 2}, page},
      {"a page without an image", {0, 0, 0, 0}, noImage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState crop;
    SetImageFromRegion(crop, RegionWithBox(c.box), c.parent);
    EXPECT_FALSE(crop.HasImage());
    EXPECT_TRUE(crop.m_gray.IsEmpty());
  }
}

TEST(ImageInput, AGrayPageGivesAGrayCrop) {
  ZoningState page;
  page.m_bitsPerPixel = 8;
  page.m_resolution = {75, 75};
  // Set up by hand because SetImage takes three bytes per pixel; the colour planes stay empty, and
  // the crop must leave its own empty too.
  page.m_gray = ByteMap({3, 2}, 40);
  page.m_gray.At(2, 1) = 41;
  ZoningState crop;
  SetImageFromRegion(crop, RegionWithBox({1, 3, 1, 2}), page);
  EXPECT_EQ(crop.m_bitsPerPixel, 8);
  EXPECT_FALSE(crop.IsColour());
  EXPECT_THAT(crop.m_gray.Bytes(), ElementsAre(40, 41));
  EXPECT_TRUE(crop.m_planes[0].IsEmpty());
}

}  // namespace
}  // namespace vesparol::zoning
