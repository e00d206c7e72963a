// The whole engine on drawn pages. A ring drawn round a few pieces is a container whose crop is
// zoned again, one level deep; a printed page ends as its text, photo and table zones; a blank
// sheet as its background alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/noise.h"
#include "support/printed_text.h"
#include "support/scene.h"
#include "zoning/classify/classify_regions.h"
#include "zoning/core/image_input.h"
#include "zoning/core/stage1.h"
#include "zoning/final/containers/rezoning.h"
#include "zoning/final/containers/sub_zoning.h"
#include "zoning/final/final_types.h"
#include "zoning/stages.h"
#include "zoning/support/region_checks.h"
#include "zoning/zoning_engine.h"

namespace vesparol::zoning {
namespace {

constexpr int kDpi = 75;
// Darker than this is ink on white paper.
constexpr std::uint8_t kInkBelow = 128;
// A zone keeps a small rim off its ink.
constexpr int kZoneRim = 4;

Box BoxOf(const PixelRect& rect) { return {rect.left, rect.right, rect.top, rect.bottom}; }

// The upright box of the ink inside a rectangle of the drawing.
Box InkBounds(const RgbImage& image, const PixelRect& rect) {
  Box ink{rect.right, rect.left, rect.bottom, rect.top};
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (image.At(x, y)[0] >= kInkBelow) continue;
      ink = {std::min(ink.x0, x), std::max(ink.x1, x + 1), std::min(ink.y0, y),
             std::max(ink.y1, y + 1)};
    }
  }
  return ink;
}

bool NearBox(const Box& box, const Box& expected, int rim) {
  return std::abs(box.x0 - expected.x0) <= rim && std::abs(box.x1 - expected.x1) <= rim &&
         std::abs(box.y0 - expected.y0) <= rim && std::abs(box.y1 - expected.y1) <= rim;
}

std::vector<int> ChildrenOf(const std::vector<RegionRecord>& regions, int parent) {
  std::vector<int> children;
  for (int j = 0; j < std::ssize(regions); ++j) {
    if (j != parent && regions[j].m_parent == parent) children.push_back(j);
  }
  return children;
}

// ---- A ring round a few pieces.

// A thin ring of 2.4 inches holds a small square frame, a few words and a gray print. A closed
// line is a container of its content, and pieces that cover little of it are a layout of their
// own, so the engine zones its crop again. A drawn rectangle would not do: its frame is taken for
// a photograph's edge, and everything in it for the photograph.
constexpr Size kRingPage{480, 400};
constexpr double kRingX = 200;
constexpr double kRingY = 200;
constexpr double kRingRadius = 90;
constexpr double kRingHalfStroke = 1.0;
constexpr PixelRect kSquare{150, 150, 180, 180};
constexpr int kSquareStroke = 2;
constexpr PixelRect kWords{190, 150, 250, 180};
constexpr PixelRect kPrint{160, 200, 200, 240};
constexpr std::uint32_t kPrintSeed = 5;

test::Scene RingPage() {
  test::Scene scene(kRingPage.width, kRingPage.height);
  const int reach = static_cast<int>(kRingRadius) + 2;
  for (int y = static_cast<int>(kRingY) - reach; y <= kRingY + reach; ++y) {
    for (int x = static_cast<int>(kRingX) - reach; x <= kRingX + reach; ++x) {
      if (std::abs(std::hypot(x - kRingX, y - kRingY) - kRingRadius) < kRingHalfStroke)
        scene.Fill({x, y, x + 1, y + 1}, test::Gray(0));
    }
  }
  scene.Frame(kSquare, kSquareStroke, test::Gray(0));
  test::DrawText(scene, kWords);
  scene.Print(kPrint, kPrintSeed, test::PrintKind::kGray);
  return scene;
}

// The pieces inside the ring, as drawn.
std::vector<Box> RingPieces(const RgbImage& image) {
  return {BoxOf(kSquare), InkBounds(image, kWords), BoxOf(kPrint)};
}

Box RingBounds(const RgbImage& image) {
  return InkBounds(image, {0, 0, kRingPage.width, kRingPage.height});
}

// The container drawn as the ring.
int FindRing(const std::vector<RegionRecord>& regions, const Box& ring) {
  for (int i = 0; i < std::ssize(regions); ++i) {
    if (NearBox(regions[i].m_box, ring, kZoneRim) && !ChildrenOf(regions, i).empty()) return i;
  }
  return kNone;
}

TEST(Stage4, ARingIsZonedAgainOnItsCropAndItsZonesBecomeItsChildren) {
  const test::Scene scene = RingPage();
  const RgbImage& image = scene.Image();
  ZoningEngine engine;
  ASSERT_EQ(engine.SetImage(kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  const RunOutcome run = engine.Run(ALL_CLASS_FLAGS);
  ASSERT_EQ(run.status, ZS_OK);
  ASSERT_TRUE(run.done);

  const std::vector<RegionRecord>& regions = engine.State().m_regions;
  ExpectLinksInRange(regions, ParentRule::kRequired);
  const int ring = FindRing(regions, RingBounds(image));
  ASSERT_NE(ring, kNone);
  // It stays a container that keeps only its own pixels; the pass takes back the exclusion that
  // the zoning again gave it, since it stands beside its children rather than for them.
  EXPECT_TRUE(regions[ring].m_isContainer);
  EXPECT_FALSE(regions[ring].m_excluded);
  EXPECT_TRUE(HoldsPixel(regions[ring], static_cast<int>(kRingX - kRingRadius), kRingY));
  EXPECT_FALSE(HoldsPixel(regions[ring], kPrint.left + 20, kPrint.top + 20));

  // One child for each piece: the nested run's background and its own copy of the ring reach
  // the crop's edge and are gone.
  const std::vector<int> children = ChildrenOf(regions, ring);
  const std::vector<Box> pieces = RingPieces(image);
  ASSERT_EQ(children.size(), pieces.size());
  for (const Box& piece : pieces) {
    const int found = static_cast<int>(std::ranges::count_if(
        children, [&](int j) { return NearBox(regions[j].m_box, piece, kZoneRim); }));
    EXPECT_EQ(found, 1) << "piece at " << piece.x0 << ", " << piece.y0;
  }
  for (const int j : children) {
    const RegionRecord& child = regions[j];
    EXPECT_EQ(child.m_link, ring) << "region " << j;
    EXPECT_EQ(child.m_container, ring) << "region " << j;
    EXPECT_TRUE(child.m_hasContainer) << "region " << j;
    EXPECT_FALSE(child.m_isContainer) << "region " << j;
    EXPECT_FALSE(child.m_excluded) << "region " << j;
    // One level deep: nothing hangs below a zone of the crop.
    EXPECT_TRUE(ChildrenOf(regions, j).empty()) << "region " << j;
  }

  // The post-pass dissolves the container into one solid zone over its children.
  ASSERT_EQ(engine.ReclassifyAfterRun(ALL_CLASS_FLAGS).status, ZS_OK);
  const int solid = FindRing(regions, RingBounds(image));
  ASSERT_NE(solid, kNone);
  EXPECT_FALSE(regions[solid].m_isContainer);
  EXPECT_FALSE(regions[solid].m_excluded);
  EXPECT_TRUE(HoldsPixel(regions[solid], kPrint.left + 20, kPrint.top + 20));
  for (const int j : ChildrenOf(regions, solid)) EXPECT_TRUE(regions[j].m_excluded);
  EXPECT_EQ(ChildrenOf(regions, solid).size(), pieces.size());
}

// A crop zoning that hands the sub-zoning on to the nested third stage as the page's does, so
// that only the state's flag can stop a second level.
struct NestedRuns {
  static inline int crops = 0;
  static inline bool anyMayZoneAgain = false;
};

ZoningStatus ZoneCropHandingOn(ZoningState& crop);

ZoningStatus SubZoneHandingOn(ZoningState& state) {
  return SubZoneContainers(state, ZoneCropHandingOn);
}

ZoningStatus ZoneCropHandingOn(ZoningState& crop) {
  ++NestedRuns::crops;
  NestedRuns::anyMayZoneAgain = NestedRuns::anyMayZoneAgain || !crop.m_noSubZoning;
  if (RunStage1(crop) == ZS_FAILED || RunStage2(crop) == ZS_FAILED ||
      ClassifyRegions(crop, SubZoneHandingOn) == ZS_FAILED) {
    return ZS_FAILED;
  }
  return FinalizeRegionTypes(crop);
}

ZoningState RingAfterStage2(const RgbImage& image) {
  ZoningState state;
  EXPECT_EQ(SetImage(state, kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  state.m_flagSet = ALL_CLASS_FLAGS;
  EXPECT_EQ(RunStage1(state), ZS_OK);
  EXPECT_EQ(RunStage2(state), ZS_OK);
  state.m_stage = 2;
  return state;
}

TEST(Stage4, ZoningAgainGoesOneLevelDeepAndExcludesTheRegionWhileItHasZones) {
  const test::Scene scene = RingPage();
  const RgbImage& image = scene.Image();

  // The crop holds the ring again, as a container round the same pieces, and the nested third
  // stage is handed the sub-zoning: only the state's flag keeps it from zoning a second level.
  NestedRuns::crops = 0;
  NestedRuns::anyMayZoneAgain = false;
  ZoningState state = RingAfterStage2(image);
  ASSERT_EQ(ClassifyRegions(state, SubZoneHandingOn), ZS_OK);
  EXPECT_EQ(NestedRuns::crops, 1);
  EXPECT_FALSE(NestedRuns::anyMayZoneAgain);
  EXPECT_FALSE(state.m_noSubZoning);
  const int ring = FindRing(state.m_regions, RingBounds(image));
  ASSERT_NE(ring, kNone);
  EXPECT_EQ(ChildrenOf(state.m_regions, ring).size(), RingPieces(image).size());

  // The zoning again on its own, before the container pass takes the region back.
  ZoningState direct = RingAfterStage2(image);
  int region = kNone;
  for (int i = 0; i < std::ssize(direct.m_regions); ++i) {
    if (direct.m_regions[i].m_isContainer) region = i;
  }
  ASSERT_NE(region, kNone);
  const int before = static_cast<int>(direct.m_regions.size());
  NestedRuns::crops = 0;
  direct.m_noSubZoning = true;  // As the container pass sets it.
  const RezoneOutcome outcome =
      RezoneRegion(direct, ALL_CLASS_FLAGS, true, region, ZoneCropHandingOn);
  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.done);
  EXPECT_EQ(NestedRuns::crops, 1);
  EXPECT_TRUE(direct.m_regions[region].m_excluded);
  // Every zone inside the ring's outline comes back, also those at the crop's edge, which the
  // container pass drops afterwards.
  ASSERT_GT(std::ssize(direct.m_regions), before);
  for (int j = before; j < std::ssize(direct.m_regions); ++j) {
    EXPECT_EQ(direct.m_regions[j].m_parent, region) << "region " << j;
    EXPECT_TRUE(BoxInsideBox(direct.m_regions[j].m_box, direct.m_regions[region].m_box));
  }
}

// ---- A printed page.

// Each block in a band of its own across the page, so that no block lines up with another.
constexpr Size kPrintedPage{600, 560};
constexpr PixelRect kFirstParagraph{40, 40, 560, 136};
constexpr PixelRect kPhoto{40, 170, 160, 290};
constexpr std::uint32_t kPhotoSeed = 11;
constexpr PixelRect kSecondParagraph{40, 420, 560, 516};

// 4 x 4 cells of 40 x 20 pixels between one-pixel rules, a 20 x 8 bar in the middle of each.
constexpr int kCells = 4;
constexpr int kCellWidth = 40;
constexpr int kCellHeight = 20;
constexpr int kBarWidth = 20;
constexpr int kBarHeight = 8;
constexpr PixelRect kTable{360, 320, 360 + kCells*(kCellWidth + 1) + 1,
                           320 + kCells*(kCellHeight + 1) + 1};

void DrawRuledTable(test::Scene& scene) {
  for (int k = 0; k <= kCells; ++k) {
    const int x = kTable.left + k * (kCellWidth + 1);
    const int y = kTable.top + k * (kCellHeight + 1);
    scene.Fill({x, kTable.top, x + 1, kTable.bottom}, test::Gray(0));
    scene.Fill({kTable.left, y, kTable.right, y + 1}, test::Gray(0));
  }
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      const int x = kTable.left + 1 + column * (kCellWidth + 1) + (kCellWidth - kBarWidth) / 2;
      const int y = kTable.top + 1 + row * (kCellHeight + 1) + (kCellHeight - kBarHeight) / 2;
      scene.Fill({x, y, x + kBarWidth, y + kBarHeight}, test::Gray(0));
    }
  }
}

struct Block {
  const char* what;
  PixelRect rect;
  RegionClass type;
};

constexpr Block kBlocks[] = {
    {"first paragraph", kFirstParagraph, RegionClass::TEXT},
    {"photograph", kPhoto, RegionClass::PHOTO},
    {"ruled table", kTable, RegionClass::TABLE},
    {"second paragraph", kSecondParagraph, RegionClass::TEXT},
};

TEST(Stage4, APrintedPageEndsAsTextPhotoAndTableZonesOverTheirInk) {
  test::Scene scene(kPrintedPage.width, kPrintedPage.height);
  test::DrawText(scene, kFirstParagraph);
  scene.Print(kPhoto, kPhotoSeed, test::PrintKind::kColour);
  DrawRuledTable(scene);
  test::DrawText(scene, kSecondParagraph);
  const RgbImage& image = scene.Image();
  ZoningEngine engine;
  ASSERT_EQ(engine.SetImage(kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  ASSERT_EQ(engine.Run(ALL_CLASS_FLAGS).status, ZS_OK);
  const PostPassOutcome post = engine.ReclassifyAfterRun(ALL_CLASS_FLAGS);
  ASSERT_EQ(post.status, ZS_OK);
  ASSERT_TRUE(post.done);

  const std::vector<RegionRecord>& regions = engine.State().m_regions;
  ExpectLinksInRange(regions, ParentRule::kRequired);
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(regions[0].m_box, kPrintedPage.Bounds());
  EXPECT_FALSE(regions[0].m_excluded);

  std::vector<int> zonesOf(std::size(kBlocks), 0);
  for (int i = 1; i < std::ssize(regions); ++i) {
    const RegionRecord& region = regions[i];
    if (region.m_excluded) continue;
    const auto block = std::ranges::find_if(kBlocks, [&](const Block& b) {
      return NearBox(region.m_box, InkBounds(image, b.rect), kZoneRim);
    });
    if (block == std::end(kBlocks)) {
      ADD_FAILURE() << "visible region " << i << " lies over no block's ink";
      continue;
    }
    EXPECT_EQ(static_cast<int>(region.m_type), static_cast<int>(block->type))
        << block->what << ", region " << i;
    ++zonesOf[block - std::begin(kBlocks)];
  }
  for (std::size_t k = 0; k < std::size(kBlocks); ++k) EXPECT_EQ(zonesOf[k], 1) << kBlocks[k].what;
}

// ---- A blank sheet.

TEST(Stage4, ABlankSheetHasNoZoneButItsBackground) {
  constexpr int kGrain = 3;
  constexpr std::uint32_t kGrainSeed = 17;
  test::Scene scene(kRingPage.width, kRingPage.height);
  scene.AddNoise(kGrain, kGrainSeed);
  const RgbImage& image = scene.Image();
  ZoningEngine engine;
  ASSERT_EQ(engine.SetImage(kDpi, {image.Width(), image.Height()}, image.Samples()), ZS_OK);
  ASSERT_EQ(engine.Run(ALL_CLASS_FLAGS).status, ZS_OK);
  ASSERT_EQ(engine.ReclassifyAfterRun(ALL_CLASS_FLAGS).status, ZS_OK);

  const std::vector<RegionRecord>& regions = engine.State().m_regions;
  ASSERT_FALSE(regions.empty());
  EXPECT_EQ(regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(regions[0].m_box, kRingPage.Bounds());
  EXPECT_FALSE(regions[0].m_excluded);
  for (int i = 1; i < std::ssize(regions); ++i)
    EXPECT_TRUE(regions[i].m_excluded) << "region " << i;
}

}  // namespace
}  // namespace vesparol::zoning
