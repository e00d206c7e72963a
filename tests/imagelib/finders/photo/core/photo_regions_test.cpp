/*
 * Checks how photo regions are appended to a context, rewritten in place and reduced to a single
 * one. Boxes list left, right, top and bottom, with right and bottom excluded. Rectangles are
 * sorted and clipped to the image before they are stored, and polygons report a status.
 * ExpectPhoto checks the fields that every photo region must have, and the tests add outline,
 * area, tags or histograms where they matter.
 */
#include "imagelib/finders/photo/core/photo_regions.h"

#include <gtest/gtest.h>

#include "support/drawn_map.h"
#include "support/library_context.h"

namespace vesparol::imagelib {
namespace {

constexpr Size kImage{100, 60};
constexpr PhotoTags kTags{.borderSides = 2, .isPrintSize = true};

VardenmorContext BareBed() { return test::Load(test::Scene(kImage.width, kImage.height)); }

void ExpectPhoto(const VardenmorRegion& region, const Box& box, double confidence, double skew) {
  EXPECT_EQ(region.m_type, VardenmorClass::PHOTO);
  EXPECT_EQ(region.m_scores, ClassScores{.photo = 1.0});
  EXPECT_TRUE(region.m_nonText);
  EXPECT_EQ(region.m_box, box);
  EXPECT_EQ(region.m_confidence, confidence);
  EXPECT_EQ(region.m_Skew, skew);
}

TEST(PhotoRegions, AppendsInOrderWithRectanglesSortedAndClipped) {
  VardenmorContext context = BareBed();
  // Both pairs of sides are given in reverse and must come out as 10 to 50 and 5 to 40. The next
  // box reaches past the left and bottom edges and keeps only 0 to 20 and 50 to 60.
  AppendRectangleRegion(context, {50, 10, 40, 5}, 3.0, kTags);
  AppendRectangleRegion(context, {-5, 20, 50, 70}, 4.0);
  ASSERT_EQ(AppendPolygonRegion(context, {{0, 0}, {20, 0}, {0, 10}, {0, 0}}, 5.0, 0.1), VS_OK);

  ASSERT_EQ(context.m_regions.size(), 3U);
  ExpectPhoto(context.m_regions[0], {10, 50, 5, 40}, 3.0, 0.0);
  EXPECT_EQ(context.m_regions[0].m_outline,
            (OutlinePolygon{{10, 5}, {50, 5}, {50, 40}, {10, 40}, {10, 5}}));
  EXPECT_EQ(context.m_regions[0].m_area, 40 * 35);
  EXPECT_EQ(context.m_regions[0].m_tags, kTags);
  ExpectPhoto(context.m_regions[1], {0, 20, 50, 60}, 4.0, 0.0);
  ExpectPhoto(context.m_regions[2], {0, 20, 0, 10}, 5.0, 0.1);
}

TEST(PhotoRegions, DegenerateInputAppendsNothing) {
  VardenmorContext context = BareBed();
  AppendRectangleRegion(context, {10, 10, 5, 40}, 1.0);
  // This one starts at the right edge, so clipping to a width of 100 leaves nothing of it.
  AppendRectangleRegion(context, {100, 120, 5, 40}, 1.0);
  // An outline that runs out and back along one line encloses no area. That counts as success
  // without a region, while the polygon below the image, from row 60 on, is reported as a failure.
  EXPECT_EQ(AppendPolygonRegion(context, {{0, 0}, {20, 20}, {0, 0}}, 1.0, 0.0), VS_OK);
  EXPECT_EQ(AppendPolygonRegion(context, BoxOutline({0, 10, 60, 70}), 1.0, 0.0), VS_FAILED);
  EXPECT_TRUE(context.m_regions.empty());
}

TEST(PhotoRegions, RewritingClearsTheTagsAndOnlyARectangleClearsTheSkew) {
  VardenmorRegion region;
  region.m_Skew = 0.2;
  region.m_tags = kTags;
  region.m_scores.text = 0.5;
  ASSERT_EQ(SetPolygonRegion(region, BoxOutline({1, 11, 2, 7}), 8.0, kImage), VS_OK);
  // The skew of 0.2 outlives a polygon, but the text score and the tags set above do not.
  ExpectPhoto(region, {1, 11, 2, 7}, 8.0, 0.2);
  EXPECT_EQ(region.m_tags, PhotoTags{});

  EXPECT_EQ(SetPolygonRegion(region, {{0, 0}, {20, 0}, {0, 10}, {0, 0}}, 1.0, kImage), VS_OK);
  EXPECT_EQ(SetPolygonRegion(region, BoxOutline({0, 10, 60, 70}), 1.0, kImage), VS_FAILED);
  SetRectangleRegion(region, {5, 5, 0, 10}, 1.0, kImage);
  ExpectPhoto(region, {1, 11, 2, 7}, 8.0, 0.2);

  // Clipped at 100, this rectangle is still 10 wide, so it is accepted and resets the skew to 0.
  SetRectangleRegion(region, {90, 110, 0, 10}, 9.0, kImage);
  ExpectPhoto(region, {90, 100, 0, 10}, 9.0, 0.0);
}

TEST(PhotoRegions, ASinglePhotoReplacesTheListAndIsDescribed) {
  VardenmorContext context = test::Load(test::Scene(100, 60).Fill({10, 10, 50, 40}, {200, 60, 40}));
  AppendRectangleRegion(context, {60, 70, 0, 10}, 3.0);
  AppendRectangleRegion(context, {80, 90, 0, 10}, 3.0);
  SetSinglePhotoRegion(context, test::BoxShape({10, 50, 10, 40}));

  ASSERT_EQ(context.m_regions.size(), 1U);
  const VardenmorRegion& region = context.m_regions[0];
  ExpectPhoto(region, {10, 50, 10, 40}, 0.0, 0.0);
  ASSERT_EQ(region.m_histograms.size(), 4U);
  // The colour has gray level (200 + 60 + 40) / 3 = 100, so all 1200 pixels of the shape fall into
  // one bin of the first histogram.
  EXPECT_EQ(region.m_histograms[0][100], 40 * 30);
  EXPECT_TRUE(region.m_isColour);
}

}  // namespace
}  // namespace vesparol::imagelib
