/*
 * Tests how raw image bytes become the context's gray map and colour planes, and how a load clears
 * what the previous image left behind. Input of 24 bits fills three planes and a gray map of their
 * means, while 8-bit input fills only the gray map. The last test takes a context through
 * components and regions, loads a second image over it, and then runs the later steps on whatever
 * that load left.
 */
#include "imagelib/core/image_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "imagelib/core/regions.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

using testing::ElementsAre;

// As 24-bit input these are the pixels (255, 255, 255), (0, 0, 1), (1, 1, 0) and (10, 20, 90),
// with means 255, 1/3, 2/3 and 40. As 8-bit input they are four rows of three.
constexpr std::array<std::uint8_t, 12> kBytes{255, 255, 255, 0, 0, 1, 1, 1, 0, 10, 20, 90};

TEST(LibraryInput, ColourIsSplitIntoPlanesAndTheirRoundedMean) {
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {24, {2, 2}, {75, 100}, kBytes.data()}), VS_OK);
  EXPECT_THAT(context.m_gray.Bytes(), ElementsAre(255, 0, 1, 40));
  EXPECT_THAT(context.m_planes[0].Bytes(), ElementsAre(255, 0, 1, 10));
  EXPECT_THAT(context.m_planes[1].Bytes(), ElementsAre(255, 0, 1, 20));
  EXPECT_THAT(context.m_planes[2].Bytes(), ElementsAre(255, 1, 0, 90));
  // The mean of 75 and 100 is 87.5, rounded up.
  EXPECT_EQ(context.m_dpi, 88);
}

TEST(LibraryInput, GrayHasNoPlanes) {
  VardenmorContext context;
  ASSERT_EQ(InternalizeData(context, {8, {3, 4}, {75, 75}, kBytes.data()}), VS_OK);
  EXPECT_THAT(context.m_gray.Row(3), ElementsAre(10, 20, 90));
  EXPECT_TRUE(context.m_planes[0].IsEmpty());
}

TEST(LibraryInput, NothingOfTheLastImageSurvivesWhateverComesNext) {
  const std::uint8_t* data = kBytes.data();
  // A depth of 16 bits reports VS_OK yet loads nothing, so the status alone does not tell whether
  // there is an image. 30000 x 30000 x 3 is 2.7 billion bytes, beyond a signed 32-bit integer, and
  // 65536 x 65536 is 2^32, which is 0 in 32 bits. The negative sides have a positive product, 4.
  const struct {
    const char* name;
    InputImage image;
    VardenmorStatus status;
    bool loaded;
  } cases[] = {
      {"another image", {24, {2, 2}, {75, 75}, data}, VS_OK, true},
      {"no rows", {24, {5, 0}, {75, 75}, data}, VS_OK, true},
      {"16 bits", {16, {2, 2}, {75, 75}, data}, VS_OK, false},
      {"no data", {24, {2, 2}, {75, 75}, nullptr}, VS_FAILED, false},
      {"negative sides", {8, {-2, -2}, {75, 75}, data}, VS_FAILED, false},
      {"too many bytes", {24, {30000, 30000}, {75, 75}, data}, VS_FAILED, false},
      {"a size that wraps to 0", {8, {65536, 65536}, {75, 75}, data}, VS_FAILED, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VardenmorContext context =
        test::LoadComponents(test::Scene(60, 60).Fill({20, 20, 40, 40}, test::Gray(0)));
    context.m_Skew = 0.1;
    ASSERT_EQ(BuildRegions(context), VS_OK);
    ASSERT_EQ(context.m_regions.size(), 1u);

    EXPECT_EQ(InternalizeData(context, c.image), c.status);
    EXPECT_EQ(context.HasImage(), c.loaded);
    EXPECT_EQ(context.ImageSize(), c.loaded ? c.image.size : Size{});
    EXPECT_FALSE(context.m_histogram);
    EXPECT_TRUE(context.m_labelMap.IsEmpty());
    EXPECT_TRUE(context.m_components.empty());
    EXPECT_TRUE(context.m_regions.empty());
    EXPECT_EQ(context.m_Skew, 0.0);

    // These steps must also cope with a context that holds no image, as after the failed loads.
    ComputeBackgroundThreshold(context);
    ExtractComponents(context);
    EXPECT_EQ(BuildRegions(context), VS_OK);
  }
}

}  // namespace
}  // namespace vesparol::imagelib
