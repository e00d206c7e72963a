#include "zoning/final/text/similar_text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// White and without ink, so that no text line is measured and sizes come from the members.
constexpr Size kPage{240, 80};
constexpr Box kFirstLine{10, 50, 10, 20};
constexpr Box kSecondLine{40, 90, 12, 22};

ZoningState Page() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_levelMap = ByteMap(kPage, 0);
  state.m_levelCount = kLevelCount;
  state.m_regions.push_back({});
  state.m_regions[0].ReplaceShape(test::BoxShape(kPage.Bounds()));
  state.m_regions[0].m_type = RegionClass::BACKGROUND;
  return state;
}

RegionRecord Region(const Box& box, RegionClass type, int textSize, int parent = 0) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_textSize = textSize;
  region.m_parent = parent;
  region.m_partCount = 1;
  return region;
}

// Two lines that share the box (40, 50, 12, 20): 400 + 500 - 80 pixels.
TEST(MergeSimilarTextRegions, OverlappingLinesBecomeTheFirst) {
  ZoningState state = Page();
  state.m_regions.push_back(Region(kFirstLine, RegionClass::TEXT, 10));
  state.m_regions.push_back(Region(kSecondLine, RegionClass::TEXT, kNoTextSize));
  state.m_regions[2].m_colour = true;
  state.m_regions[2].m_nestingLevel = 3;
  state.m_groupIds = {0, 1, 2};

  ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 2u);
  const RegionRecord& merged = state.m_regions[1];
  EXPECT_EQ(merged.m_outline, (OutlinePolygon{{10, 10},
                                              {50, 10},
                                              {50, 12},
                                              {90, 12},
                                              {90, 22},
                                              {40, 22},
                                              {40, 20},
                                              {10, 20},
                                              {10, 10}}));
  EXPECT_EQ(merged.m_box, (Box{10, 90, 10, 22}));
  EXPECT_EQ(merged.m_area, 820);
  ASSERT_TRUE(merged.HasHistograms());
  EXPECT_EQ(merged.m_histograms[0][255], 820u);
  EXPECT_EQ(merged.m_textSize, 10);  // The unmeasured size carries no weight.
  EXPECT_TRUE(merged.m_colour);
  EXPECT_EQ(merged.m_nestingLevel, 3);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{0, 1}));
}

// The seed at index 2 takes in a drawing before it, and is left at index 1. The seed's text size
// is 10: text may be up to 14, other types from 6 to 14.
TEST(MergeSimilarTextRegions, MembersMustBeOfTheSeedsTextSize) {
  struct Case {
    int seedSize;
    RegionClass type;
    int size;
    bool merged;
  };
  const Case cases[] = {
      {10, RegionClass::DRAWING, 14, true},  {10, RegionClass::DRAWING, 15, false},
      {10, RegionClass::DRAWING, 6, true},   {10, RegionClass::DRAWING, 5, false},
      {10, RegionClass::DRAWING, -1, false}, {0, RegionClass::DRAWING, 10, false},
      {10, RegionClass::TEXT, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seedSize << ", member " << c.size);
    ZoningState state = Page();
    state.m_regions.push_back(Region(kSecondLine, c.type, c.size));
    state.m_regions.push_back(Region(kFirstLine, RegionClass::TEXT, c.seedSize));

    ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

    if (c.merged) {
      ASSERT_EQ(state.m_regions.size(), 2u);
      EXPECT_EQ(state.m_regions[1].m_box, (Box{10, 90, 10, 22}));
      EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
    } else {
      EXPECT_EQ(state.m_regions.size(), 3u);
    }
  }
}

// A root line crosses both lines. It does not join them, since it has another parent and they do
// not cover it; cut out of their union it leaves two pieces, and only one could be traced.
TEST(MergeSimilarTextRegions, RefusesAMergeThatTheCutOutsSplit) {
  ZoningState state = Page();
  state.m_regions.push_back(Region({10, 60, 10, 20}, RegionClass::TEXT, 10));
  state.m_regions.push_back(Region({50, 90, 10, 20}, RegionClass::TEXT, 10));
  state.m_regions.push_back(Region({30, 35, 0, 40}, RegionClass::TEXT, 10, 3));

  ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 4u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{10, 60, 10, 20}));
  EXPECT_EQ(state.m_regions[1].m_area, 500);
  EXPECT_EQ(state.m_regions[2].m_box, (Box{50, 90, 10, 20}));
}

// A photo of fitting text size joins a small line. The cut-out of a root line leaves 200 + 2400 -
// 100 - 600 = 1,900 pixels, fewer than the photo's 2,400: the seed becomes what the photo was.
TEST(MergeSimilarTextRegions, TheSeedTakesOverFromALargerMember) {
  ZoningState state = Page();
  state.m_regions.push_back(Region({10, 30, 10, 20}, RegionClass::TEXT, 10));
  state.m_regions.push_back(Region({20, 80, 10, 50}, RegionClass::PHOTO, 12));
  state.m_regions[2].m_scores[RegionClass::PHOTO] = 0.75;
  state.m_regions[2].m_skew = 0.01;
  state.m_regions.push_back(Region({60, 90, 20, 50}, RegionClass::TEXT, 10, 3));

  ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 3u);
  const RegionRecord& merged = state.m_regions[1];
  EXPECT_EQ(merged.m_box, (Box{10, 80, 10, 50}));
  EXPECT_EQ(merged.m_area, 1900);
  EXPECT_EQ(merged.m_type, RegionClass::PHOTO);
  EXPECT_EQ(merged.m_scores[RegionClass::PHOTO], 0.75);
  EXPECT_EQ(merged.m_skew, 0.01);
  EXPECT_EQ(merged.m_textSize, 12);
  EXPECT_EQ(state.m_regions[2].m_parent, 2);  // The root line, renumbered.
}

// A wide block of 40 columns, a drawing that bridges it to a small one, and the small one beside
// it: refused when it stands about one width away, or is about as wide.
TEST(MergeSimilarTextRegions, RefusesAGroupThatLooksLikeColumns) {
  struct Case {
    Box beside;
    bool merged;
  };
  const Case cases[] = {
      {{92, 100, 20, 35}, false},   // 42 away: 1.05 widths.
      {{104, 112, 20, 35}, true},   // 54 away, and a fifth as wide.
      {{120, 159, 20, 35}, false},  // 39 wide: 0.975 of it.
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.beside.x0);
    ZoningState state = Page();
    state.m_regions.push_back(Region({10, 50, 10, 40}, RegionClass::TEXT, 10));
    state.m_regions.push_back(Region({40, 160, 30, 35}, RegionClass::DRAWING, 10));
    state.m_regions.push_back(Region(c.beside, RegionClass::DRAWING, 10));

    ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

    EXPECT_EQ(state.m_regions.size(), c.merged ? 2u : 4u);
  }
}

// The seed lacks the bottom right quarter of its box. Its group starts from the hull of its
// outline, which takes in the upper left half of that notch: a region there joins without
// touching a pixel of the seed, even under another parent, since the hull covers it. A region
// that reaches out of the hull joins only under the seed's parent.
TEST(MergeSimilarTextRegions, TheGroupStartsFromTheHullOfTheSeed) {
  const OutlinePolygon notched{{10, 10}, {50, 10}, {50, 20}, {30, 20},
                               {30, 30}, {10, 30}, {10, 10}};
  struct Case {
    const char* name;
    Box member;
    int parent;
    bool merged;
  };
  const Case cases[] = {
      {"inside the hull", {32, 40, 20, 24}, 0, true},
      {"inside the hull, another parent", {32, 40, 20, 24}, 2, true},
      {"reaching out of it", {32, 48, 22, 30}, 0, true},
      {"reaching out of it, another parent", {32, 48, 22, 30}, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    RegionRecord seed = Region(kFirstLine, RegionClass::TEXT, 10);
    seed.ReplaceShape(ShapeFromOutline(notched, kPage).value());
    state.m_regions.push_back(std::move(seed));
    state.m_regions.push_back(Region(c.member, RegionClass::TEXT, 10, c.parent));

    ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

    EXPECT_EQ(state.m_regions.size(), c.merged ? 2u : 3u);
  }
}

// Two blocks of several lines that share a row join only when they differ in length along the
// lines; a block of fewer than three lines joins on any shared pixel.
TEST(MergeSimilarTextRegions, BlocksOfSeveralLinesJoinOnlyWhenStaggered) {
  struct Case {
    const char* name;
    Box lower;
    int lowerParts;
    bool merged;
  };
  const Case cases[] = {
      {"the same length", {10, 60, 29, 50}, 3, false},
      {"a fifth longer", {10, 70, 29, 50}, 3, true},
      {"two lines", {10, 60, 29, 50}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    state.m_regions.push_back(Region({10, 60, 10, 30}, RegionClass::TEXT, 10));
    state.m_regions[1].m_partCount = 3;
    state.m_regions.push_back(Region(c.lower, RegionClass::TEXT, 10));
    state.m_regions[2].m_partCount = c.lowerParts;

    ASSERT_EQ(MergeSimilarTextRegions(state), ZS_OK);

    EXPECT_EQ(state.m_regions.size(), c.merged ? 2u : 3u);
  }
}

}  // namespace
}  // namespace vesparol::zoning
