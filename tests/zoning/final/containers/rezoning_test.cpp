/*
 * Checks how RezoneRegion cuts one region's box out of a page, has a callback zone that crop, and
 * appends the zones found as the region's children. Up to the last test the callback is
 * ZoneKnownCrop, which hands back zones the test prepared in g_cropZones and records the crop it
 * received in g_seen, so what goes in and what comes out can be checked apart. The last test runs
 * real zoning stages on the crop instead. Because the prepared zones and the record are globals,
 * they have to be reset before each run.
 */
#include "zoning/final/containers/rezoning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "regiontoolkit/outline.h"
#include "support/drawn_map.h"
#include "zoning/classify/classify_regions.h"
#include "zoning/core/stage1.h"
#include "zoning/stages.h"

namespace vesparol::zoning {
namespace {

using test::BoxShape;

// Boxes are written {x0, x1, y0, y1} with the upper ends exclusive, so this page's bounds are {0,
// 60, 0, 40}.
constexpr Size kPage{60, 40};
constexpr RegionClassFlags kFlags = 0x2AA;

// An L: the box {10, 40, 5, 35} without its lower right quarter {25, 40, 20, 35}.
const OutlinePolygon kLetterL{{10, 5}, {40, 5}, {40, 20}, {25, 20}, {25, 35}, {10, 35}, {10, 5}};
constexpr Point kCropOrigin{10, 5};

RegionRecord BoxRegion(const Box& box, int parent) {
  RegionRecord region;
  region.ReplaceShape(BoxShape(box));
  region.m_outline = BoxOutline(box);
  region.m_parent = parent;
  return region;
}

// A gray page at stage 2: the page background and an L-shaped region on it. The pixel at the
// L's corner is marked, so that a crop shows where it was taken.
ZoningState PageWithLetterL() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 220);
  state.m_gray.At(kCropOrigin.x, kCropOrigin.y) = 17;
  // RezoneRegion zones nothing for a state still at stage 1, so the state has to claim stage 2.
  state.m_stage = 2;
  // The page sits at index 0 with parent 0 and so is its own parent. The letter appended after it
  // gets index 1, the index the tests pass to RezoneRegion.
  state.m_regions = {BoxRegion(kPage.Bounds(), 0)};
  RegionRecord letter;
  letter.ReplaceShape(ShapeFromOutline(kLetterL, kPage).value());
  letter.m_parent = 0;
  letter.m_isContainer = true;
  state.m_regions.push_back(letter);
  return state;
}

// ---- A crop zoning that hands back known zones, in crop coordinates, and notes what it saw.

struct CropView {
  // Stays false when RezoneRegion returns before zoning, which sets that case apart from a crop
  // that was zoned but had no image.
  bool called = false;
  Size size;
  int bitsPerPixel = 0;
  Resolution resolution;
  RegionClassFlags flags = 0;
  bool noSubZoning = false;
  // Holds -1 if the crop had no image, a value no gray pixel can take.
  int cornerGray = 0;
};

// The callback receives nothing but the crop, so a test passes its zones and status in, and reads
// its observations out, through these globals.
std::vector<RegionRecord> g_cropZones;
ZoningStatus g_cropStatus = ZS_OK;
CropView g_seen;

ZoningStatus ZoneKnownCrop(ZoningState& crop) {
  g_seen = {true,
            crop.ImageSize(),
            crop.m_bitsPerPixel,
            crop.m_resolution,
            crop.m_flagSet,
            crop.m_noSubZoning,
            crop.HasImage() ? crop.m_gray.At(0, 0) : -1};
  // Without an image the list stays as the crop came, while g_cropStatus is still returned. This
  // lets a test tell an imageless crop from a failed one.
  if (crop.HasImage()) crop.m_regions = g_cropZones;
  return g_cropStatus;
}

// Builds a zone as a crop's run might leave it. Parent and link hold crop indices, and the
// histogram and touch count are there so that a test can see which fields survive the move to the
// page.
RegionRecord CropZone(const Box& box, RegionClass type, int parent) {
  RegionRecord zone = BoxRegion(box, parent);
  zone.m_type = type;
  zone.m_link = parent;
  zone.m_histograms.assign(1, {});
  zone.m_borderTouchCount = 1;
  return zone;
}

// SetUp runs once per test, so a test that loops over cases calls it again itself, or the record
// of one case would leak into the next.
class RezoneRegionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_cropZones.clear();
    g_cropStatus = ZS_OK;
    g_seen = {};
  }
};

struct EntryCase {
  const char* name;
  bool image;
  int stage;
  bool allowed;
  int index;
  Box box;  // Given to region 1 when not empty.
  // Separates the two kinds of refusal, since the status is ZS_OK for both: a missing image or an
  // empty box gives false, the other refusals give true.
  bool done;
};

TEST_F(RezoneRegionTest, ZonesNothingUnlessThereIsAnImageARegionAndACrop) {
  const EntryCase cases[] = {
      {"no image", false, 2, true, 1, {}, false},
      {"before the regions exist", true, 1, true, 1, {}, true},
      {"not allowed", true, 2, false, 1, {}, true},
      {"index past the list", true, 2, true, 2, {}, true},
      {"negative index", true, 2, true, -1, {}, true},
      {"empty box", true, 2, true, 1, {20, 20, 5, 35}, false},
      {"box beside the image", true, 2, true, 1, {70, 80, 5, 35}, true},
  };
  for (const EntryCase& c : cases) {
    SetUp();
    // Set after SetUp, which clears the list. With a zone on offer, a callback run by mistake
    // could also show up as a third region.
    g_cropZones = {CropZone({2, 10, 2, 10}, RegionClass::PHOTO, 0)};
    ZoningState state = PageWithLetterL();
    if (!c.image) state.m_bitsPerPixel = 0;
    state.m_stage = c.stage;
    // The empty box {20, 20, 5, 35} has no width but still differs from Box{}, so it is assigned;
    // the cases written {} keep the letter's own box.
    if (c.box != Box{}) state.m_regions[1].m_box = c.box;

    const RezoneOutcome outcome = RezoneRegion(state, kFlags, c.allowed, c.index, ZoneKnownCrop);

    EXPECT_EQ(outcome.status, ZS_OK) << c.name;
    EXPECT_EQ(outcome.done, c.done) << c.name;
    EXPECT_FALSE(g_seen.called) << c.name;
    EXPECT_EQ(state.m_regions.size(), 2u) << c.name;
    // The flags are stored in the state even when the call turns back early.
    EXPECT_EQ(state.m_flagSet, kFlags) << c.name;
  }
}

TEST_F(RezoneRegionTest, ARegionReachingPastTheImageGivesTheCropNoImage) {
  g_cropZones = {CropZone({2, 10, 2, 10}, RegionClass::PHOTO, 0)};
  ZoningState state = PageWithLetterL();
  // The page ends at x = 60, so this box lies half outside. Unlike a box wholly beside the image,
  // it still reaches the callback, but with a depth of 0 and therefore no zones.
  state.m_regions[1].m_box = {50, 70, 5, 35};

  const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneKnownCrop);

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  EXPECT_TRUE(g_seen.called);
  EXPECT_EQ(g_seen.bitsPerPixel, 0);
  EXPECT_EQ(state.m_regions.size(), 2u);
}

TEST_F(RezoneRegionTest, TheCropIsTheRegionsBoxWithThePagesDepthResolutionAndFlags) {
  ZoningState state = PageWithLetterL();
  state.m_noSubZoning = true;

  const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneKnownCrop);

  EXPECT_TRUE(outcome.done);
  ASSERT_TRUE(g_seen.called);
  EXPECT_EQ(g_seen.size, (Size{30, 30}));
  EXPECT_EQ(g_seen.bitsPerPixel, kGrayBitsPerPixel);
  EXPECT_EQ(g_seen.resolution.x, 75);
  EXPECT_EQ(g_seen.resolution.y, 75);
  EXPECT_EQ(g_seen.flags, kFlags);
  EXPECT_TRUE(g_seen.noSubZoning);
  // Page pixel (10, 5) is the only one with gray 17, so finding it at (0, 0) proves that the crop
  // starts at the box's corner.
  EXPECT_EQ(g_seen.cornerGray, 17);
}

TEST_F(RezoneRegionTest, ZonesInsideTheOutlineBecomeDirectChildrenInPageCoordinates) {
  // Moving by the crop's origin (10, 5) turns {2, 10, 2, 10} into {12, 20, 7, 15}. The second zone
  // becomes {30, 38, 25, 33}, within the missing quarter, and is dropped. Their parent 2 differs
  // from the expected 1, so an index left unconverted would show.
  g_cropZones = {
      CropZone({2, 10, 2, 10}, RegionClass::PHOTO, 2),       // Inside the L.
      CropZone({20, 28, 20, 28}, RegionClass::TEXT, 2),      // In the corner the L leaves out.
      CropZone({0, 15, 0, 30}, RegionClass::BACKGROUND, 2),  // Along the L's edges: inside.
  };
  ZoningState state = PageWithLetterL();
  // A copy, because appending children may reallocate the list and leave a reference dangling.
  const RegionRecord page = state.m_regions[0];

  const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneKnownCrop);

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  ASSERT_EQ(state.m_regions.size(), 4u);
  EXPECT_EQ(state.m_regions[0].m_box, page.m_box);
  EXPECT_EQ(state.m_regions[0].m_parent, 0);
  EXPECT_TRUE(state.m_regions[1].m_excluded);
  const Box expectedBoxes[] = {{12, 20, 7, 15}, {10, 25, 5, 35}};
  const RegionClass expectedTypes[] = {RegionClass::PHOTO, RegionClass::BACKGROUND};
  for (int k = 0; k < 2; ++k) {
    const RegionRecord& child = state.m_regions[2 + k];
    EXPECT_EQ(child.m_box, expectedBoxes[k]) << k;
    EXPECT_EQ(child.m_outline, BoxOutline(expectedBoxes[k])) << k;
    EXPECT_EQ(child.m_runs, BoxShape(expectedBoxes[k]).m_runs) << k;
    EXPECT_EQ(child.m_area, expectedBoxes[k].Area()) << k;
    EXPECT_EQ(child.m_type, expectedTypes[k]) << k;
    EXPECT_EQ(child.m_parent, 1) << k;
    EXPECT_EQ(child.m_link, 1) << k;
    EXPECT_EQ(child.m_container, 1) << k;
    EXPECT_TRUE(child.m_hasContainer) << k;
    EXPECT_FALSE(child.HasHistograms()) << k;
    EXPECT_EQ(child.m_borderTouchCount, 1) << k;  // As the crop's run left it.
  }
}

TEST_F(RezoneRegionTest, NoZoneInsideTheOutlineLeavesTheListAsItWas) {
  g_cropZones = {CropZone({20, 28, 20, 28}, RegionClass::TEXT, 0)};
  ZoningState state = PageWithLetterL();
  // Starts out excluded so the test can see the flag cleared: the region is excluded only if
  // children take its place.
  state.m_regions[1].m_excluded = true;

  const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneKnownCrop);

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(state.m_regions.size(), 2u);
  EXPECT_FALSE(state.m_regions[1].m_excluded);
}

TEST_F(RezoneRegionTest, AFailedCropRunAppendsNothingAndAnEmptyOneGoesOn) {
  for (const ZoningStatus status : {ZS_FAILED, ZS_EMPTY}) {
    SetUp();
    g_cropZones = {CropZone({2, 10, 2, 10}, RegionClass::PHOTO, 0)};
    g_cropStatus = status;
    ZoningState state = PageWithLetterL();

    const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneKnownCrop);

    // The page's state keeps the callback's own status, even ZS_EMPTY, which the outcome reports
    // as ZS_OK.
    EXPECT_EQ(state.m_status, status);
    const bool failed = status == ZS_FAILED;
    EXPECT_EQ(outcome.status, failed ? ZS_FAILED : ZS_OK);
    EXPECT_EQ(outcome.done, !failed);
    EXPECT_EQ(state.m_regions.size(), failed ? 2u : 3u);
    EXPECT_EQ(state.m_regions[1].m_excluded, !failed);
  }
}

// ---- The first three stages on the crop.

ZoningStatus ZoneCropWithoutFinalTypes(ZoningState& crop) {
  // Only ZS_FAILED ends the run early; a stage that reports ZS_EMPTY still lets the next one
  // start.
  if (RunStage1(crop) == ZS_FAILED || RunStage2(crop) == ZS_FAILED) return ZS_FAILED;
  return ClassifyRegions(crop);
}

TEST_F(RezoneRegionTest, ADarkSquareOnTheCropComesBackWhereItLiesOnThePage) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap({200, 160}, 235);
  const Box square{70, 110, 60, 100};
  for (int y = square.y0; y < square.y1; ++y) {
    for (int x = square.x0; x < square.x1; ++x) state.m_gray.At(x, y) = 20;
  }
  state.m_stage = 2;
  // The crop measures 120 by 100 and shows the square at {30, 70, 30, 70}; adding the frame's
  // corner (40, 30) must give back {70, 110, 60, 100}.
  const Box frame{40, 160, 30, 130};
  state.m_regions = {BoxRegion({0, 200, 0, 160}, 0), BoxRegion(frame, 0)};

  const RezoneOutcome outcome = RezoneRegion(state, kFlags, true, 1, ZoneCropWithoutFinalTypes);

  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  bool foundSquare = false;
  bool foundCropBackground = false;  // It lies on the frame's edges, which counts as inside.
  // Starts behind the page and the frame. If nothing was appended the loop checks nothing, and the
  // two flags below make the test fail.
  for (int i = 2; i < std::ssize(state.m_regions); ++i) {
    const RegionRecord& child = state.m_regions[i];
    EXPECT_TRUE(BoxInsideBox(child.m_box, frame)) << i;
    EXPECT_EQ(child.m_parent, 1) << i;
    foundSquare = foundSquare || child.m_box == square;
    foundCropBackground = foundCropBackground || child.m_box == frame;
  }
  EXPECT_TRUE(foundSquare);
  EXPECT_TRUE(foundCropBackground);
  EXPECT_TRUE(state.m_regions[1].m_excluded);
}

}  // namespace
}  // namespace vesparol::zoning
