#include "zoning/classify/background/background_regions.h"

#include <gtest/gtest.h>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"

namespace vesparol::zoning {
namespace {

// A gray page of white paper at 100 dpi, where a square inch is 10000 pixels.
ZoningState Page(Size size) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {100, 100};
  state.m_gray = ByteMap(size, 255);
  state.m_levelCount = kLevelCount;
  state.m_flagSet = ALL_CLASS_FLAGS;
  return state;
}

RegionRecord BoxRegion(const ZoningState& state, const Box& box, int parent) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, state.Height());
  region.m_box = box;
  region.m_area = box.Area();
  region.m_parent = parent;
  return region;
}

RegionRecord Ground(const ZoningState& state, const Box& box) {
  RegionRecord region = BoxRegion(state, box, 0);
  region.m_isBackgroundLevel = true;
  region.m_type = RegionClass::BACKGROUND;
  return region;
}

// Two spikes of 5000 pixels each, `distance` either side of 128: a sample deviation of
// distance * root(10000 / 9999), which rounds to the distance.
LevelCounts TwoSpikes(int distance) {
  LevelCounts counts{};
  counts[128 - distance] += 5000;
  counts[128 + distance] += 5000;
  return counts;
}

// The page ground touches every side: it is weighed toward BACKGROUND by 1.0 of 1.6 (five minor
// classes at 0.1 and PHOTO 0.1), and ends as BACKGROUND.
TEST(BackgroundRegions, ABlankPageEndsAsBackground) {
  ZoningState state = Page({200, 150});
  state.m_regions.push_back(Ground(state, {0, 200, 0, 150}));
  state.m_regions[0].m_type = RegionClass::JUNK;
  state.m_regions[0].m_borderTouchCount = 4;
  ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 1u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_DOUBLE_EQ(state.m_regions[0].m_scores[RegionClass::BACKGROUND], 1.0 / 1.6);
  EXPECT_DOUBLE_EQ(state.m_regions[0].m_scores[RegionClass::PHOTO], 0.1 / 1.6);
}

struct GroundCase {
  const char* name;
  int spread;       // Of the gray histogram; 16 is the limit for eight levels.
  Box box;          // Inside a page of 400 x 400.
  int borderTouch;  // Sides of the image the box touches.
  RegionClass top;
  double topScore;
};

TEST(BackgroundRegions, AGroundIsWeighedByItsSpreadAndShape) {
  // Sums: photo 1.0 + 0.1 + 0.5 and drawing 0.1 + 1.0 + 0.5 are 2.1, a plain ground 1.6, with
  // the five minor classes.
  const GroundCase cases[] = {
      {"spread above a level", 17, {100, 200, 100, 200}, 0, RegionClass::PHOTO, 1.0 / 2.1},
      {"a compact flat panel", 16, {100, 200, 100, 200}, 0, RegionClass::DRAWING, 1.0 / 2.1},
      // 100 x 100 touching a side, without siblings.
      {"a flat panel on the border", 16, {0, 100, 100, 200}, 1, RegionClass::BACKGROUND, 1.0 / 1.6},
      // 10000 / (300 + 60)^2 is 0.077: a thin band.
      {"a thin band", 0, {0, 300, 100, 160}, 0, RegionClass::BACKGROUND, 1.0 / 1.6},
  };
  for (const GroundCase& c : cases) {
    ZoningState state = Page({400, 400});
    state.m_regions.push_back(Ground(state, c.box));
    RegionRecord& ground = state.m_regions[0];
    ground.m_histograms = {TwoSpikes(c.spread)};
    ground.m_area = 10000;
    ground.m_borderTouchCount = c.borderTouch;
    ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK) << c.name;
    EXPECT_EQ(state.m_regions[0].m_type, c.top) << c.name;
    EXPECT_DOUBLE_EQ(state.m_regions[0].m_scores[c.top], c.topScore) << c.name;
  }
}

// A thin flat band inside the page ground is a plain ground alone, and a drawing's panel when
// another region shares its parent; the sibling lies clear of the band.
TEST(BackgroundRegions, AThinBandWithASiblingIsADrawingPanel) {
  for (const bool sibling : {false, true}) {
    ZoningState state = Page({400, 400});
    state.m_regions.push_back(Ground(state, {0, 400, 0, 400}));
    state.m_regions[0].m_borderTouchCount = 4;
    state.m_regions.push_back(Ground(state, {50, 350, 100, 160}));  // Compactness 0.077.
    state.m_regions[1].m_histograms = {TwoSpikes(0)};
    state.m_regions[1].m_area = 10000;
    if (sibling) {
      state.m_regions.push_back(BoxRegion(state, {100, 150, 250, 300}, 0));
      state.m_regions[2].m_type = RegionClass::TEXT;
      state.m_regions[2].m_fromText = true;
      state.m_regions[2].m_scores[RegionClass::TEXT] = 1;
    }
    ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK) << sibling;
    ASSERT_GE(state.m_regions.size(), 2u) << sibling;
    const RegionRecord& band = state.m_regions[1];
    if (sibling) {
      EXPECT_DOUBLE_EQ(band.m_scores[RegionClass::DRAWING], 1.0 / 2.1);
    } else {
      EXPECT_DOUBLE_EQ(band.m_scores[RegionClass::BACKGROUND], 1.0 / 1.6);
    }
  }
}

// A panel of one gray (compact, off the border: a drawing's panel by its gray alone) under a photo
// of its own: shared pixels of half a square inch make it a ground, one row fewer do not (0.495
// square inch and 0.031 of the panel). The page is mostly panel, so nothing is merged.
TEST(BackgroundRegions, TypedRegionsOnAGroundCountFromHalfASquareInch) {
  for (const int photoHeight : {100, 99}) {
    ZoningState state = Page({420, 420});
    state.m_regions.push_back(Ground(state, {10, 410, 10, 410}));
    state.m_regions.push_back(BoxRegion(state, {100, 150, 100, 100 + photoHeight}, 1));
    state.m_regions[1].m_type = RegionClass::PHOTO;
    state.m_regions[1].m_scores[RegionClass::PHOTO] = 1;
    ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK);
    ASSERT_EQ(state.m_regions.size(), 2u);
    EXPECT_EQ(state.m_regions[0].m_type,
              photoHeight == 100 ? RegionClass::BACKGROUND : RegionClass::DRAWING)
        << photoHeight;
  }
}

// A panel with a single typed child is a ground whatever its gray. The child is text of many
// lines, which no picture holds.
TEST(BackgroundRegions, ATypedChildMakesAGround) {
  ZoningState state = Page({420, 420});
  state.m_regions.push_back(Ground(state, {10, 410, 10, 410}));
  state.m_regions[0].m_histograms = {TwoSpikes(40)};
  state.m_regions[0].m_area = 10000;
  state.m_regions.push_back(BoxRegion(state, {100, 150, 100, 120}, 0));
  state.m_regions[1].m_type = RegionClass::TEXT;
  state.m_regions[1].m_partCount = 3;
  state.m_regions[1].m_scores[RegionClass::TEXT] = 1;
  ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_DOUBLE_EQ(state.m_regions[0].m_scores[RegionClass::BACKGROUND], 1.0 / 1.6);
}

// Regions that came from text are never weighed, background level or not.
TEST(BackgroundRegions, RegionsFromTextAreNotWeighed) {
  ZoningState state = Page({200, 200});
  state.m_regions.push_back(Ground(state, {0, 200, 0, 200}));
  state.m_regions[0].m_fromText = true;
  state.m_regions[0].m_scores[RegionClass::TEXT] = 1;
  state.m_regions.push_back(BoxRegion(state, {50, 60, 50, 60}, 0));
  ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK);
  EXPECT_EQ(state.m_regions[0].m_scores[RegionClass::BACKGROUND], 0);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::TEXT);
}

// The last region of a page, junk by its scores, is the page's background; beside another
// region it stays junk.
TEST(BackgroundRegions, ALoneJunkRegionBecomesBackground) {
  for (const int regionCount : {1, 2}) {
    ZoningState state = Page({200, 200});
    for (int k = 0; k < regionCount; ++k) {
      state.m_regions.push_back(BoxRegion(state, {10 + 50 * k, 40 + 50 * k, 10, 40}, k));
      state.m_regions[k].m_scores[RegionClass::JUNK] = 0.5;
      state.m_regions[k].m_scores[RegionClass::BACKGROUND] = 0.3;
    }
    ASSERT_EQ(ResolveBackgroundRegions(state), ZS_OK);
    EXPECT_EQ(state.m_regions[0].m_type,
              regionCount == 1 ? RegionClass::BACKGROUND : RegionClass::JUNK)
        << regionCount;
  }
}

}  // namespace
}  // namespace vesparol::zoning
