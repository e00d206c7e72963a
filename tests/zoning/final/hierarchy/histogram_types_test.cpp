#include "zoning/final/hierarchy/histogram_types.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{200, 450};
constexpr std::uint8_t kPaper = 255;

constexpr RegionClass BACKGROUND = RegionClass::BACKGROUND;
constexpr RegionClass TEXT = RegionClass::TEXT;
constexpr RegionClass PHOTO = RegionClass::PHOTO;
constexpr RegionClass DRAWING = RegionClass::DRAWING;

ZoningState Page(int bitsPerPixel = kGrayBitsPerPixel) {
  ZoningState state;
  state.m_bitsPerPixel = bitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, kPaper);
  if (bitsPerPixel == kColourBitsPerPixel) {
    for (ByteMap& plane : state.m_planes) plane = ByteMap(kPage, kPaper);
  }
  // Level 0 is the lightest band, from 200 up.
  state.m_levelCount = 3;
  state.m_levelThresholds = {40, 120, 200};
  return state;
}

RegionRecord& Add(ZoningState& state, const ShapeRecord& shape, RegionClass type, int parent) {
  RegionRecord& region = state.m_regions.emplace_back();
  region.ReplaceShape(shape);
  region.m_type = type;
  region.m_parent = parent;
  return region;
}

// The page's background level under everything, region 0.
void AddPaper(ZoningState& state) {
  Add(state, test::BoxShape(kPage.Bounds()), BACKGROUND, 0).m_isBackgroundLevel = true;
}

// A spike of gray 200 or above over an even spread of darker values. The spread stays below
// every mark of the peak analysis and far below the spike's window, so that the spike holds
// its own share of the pixels and the spread is the outside share.
LevelCounts SpikeOverSpread(int spikeBin, int spikeCount, int spreadBins, int perBin) {
  LevelCounts counts{};
  counts[spikeBin] = spikeCount;
  for (int bin = 0; bin < spreadBins; ++bin) counts[bin] = perBin;
  return counts;
}

int Total(const LevelCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

void GiveHistogram(RegionRecord& region, const LevelCounts& gray) {
  region.m_histograms = {gray};
  region.m_area = Total(gray);
}

TEST(RefineTypesByHistogram, TextHeldByItsPeaksIsFlat) {
  struct Case {
    const char* name;
    LevelCounts gray;
    int subType;
  };
  const std::vector<Case> cases{
      {"main peak 0.95, outside 0.05", SpikeOverSpread(220, 9500, 100, 5), 1},
      {"main peak 0.82, outside 0.18", SpikeOverSpread(220, 8200, 180, 10), 0},
      {"main peak 0.64", SpikeOverSpread(220, 6400, 180, 20), 0},
      {"under 100 pixels", SpikeOverSpread(220, 99, 0, 0), 0},
  };
  for (const Case& c : cases) {
    ZoningState state = Page();
    AddPaper(state);
    RegionRecord& text = Add(state, test::BoxShape({0, 100, 0, 100}), TEXT, 0);
    text.m_fromText = true;
    GiveHistogram(text, c.gray);
    ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_subType, c.subType) << c.name;
  }
}

// A region already marked, or a drawing piece cut out of text, is not judged again: neither by
// peaks that would unmark it nor by peaks that would mark it.
TEST(RefineTypesByHistogram, TextAlreadyGivenASubTypeKeepsIt) {
  struct Case {
    int subType;
    LevelCounts gray;
  };
  for (const Case& c : {Case{1, SpikeOverSpread(220, 8200, 180, 10)},
                        Case{2, SpikeOverSpread(220, 9500, 100, 5)}}) {
    ZoningState state = Page();
    AddPaper(state);
    RegionRecord& text = Add(state, test::BoxShape({0, 100, 0, 100}), TEXT, 0);
    text.m_fromText = true;
    text.m_subType = c.subType;
    GiveHistogram(text, c.gray);
    ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_subType, c.subType);
  }
}

TEST(RefineTypesByHistogram, ADrawingInsideThatIsNotFlatKeepsTextFromBeingFlat) {
  for (const int drawingSubType : {0, 1}) {
    ZoningState state = Page();
    AddPaper(state);
    RegionRecord& text = Add(state, test::BoxShape({0, 100, 0, 100}), TEXT, 0);
    text.m_fromText = true;
    GiveHistogram(text, SpikeOverSpread(220, 9500, 100, 5));
    RegionRecord& drawing = Add(state, test::BoxShape({10, 20, 10, 20}), DRAWING, 1);
    drawing.m_fromText = true;
    drawing.m_subType = drawingSubType;
    ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_subType, drawingSubType == 0 ? 0 : 1);
  }
}

TEST(RefineTypesByHistogram, APhotoInTheBandOfItsBackgroundBecomesAFlatDrawing) {
  ZoningState state = Page();
  AddPaper(state);
  RegionRecord& photo = Add(state, test::BoxShape({0, 100, 0, 100}), PHOTO, 0);
  GiveHistogram(photo, SpikeOverSpread(220, 9500, 100, 5));
  photo.m_scores[PHOTO] = 0.8;
  photo.m_scores[DRAWING] = 0.2;
  ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
  const RegionRecord& drawing = state.m_regions[1];
  EXPECT_EQ(drawing.m_type, DRAWING);
  EXPECT_EQ(drawing.m_subType, 1);
  EXPECT_TRUE(drawing.m_fromText);
  // Raised to 1 × 0.05 + 0.8, then normalised with the photo's 0.8.
  EXPECT_DOUBLE_EQ(drawing.m_scores[DRAWING], 0.85 / 1.65);
}

TEST(RefineTypesByHistogram, APhotoOffEveryBackgroundStays) {
  ZoningState state = Page();
  // The background lies beside the photo, sharing no pixel with it.
  Add(state, test::BoxShape({150, 200, 0, 450}), BACKGROUND, 0).m_isBackgroundLevel = true;
  RegionRecord& photo = Add(state, test::BoxShape({0, 100, 0, 100}), PHOTO, 0);
  GiveHistogram(photo, SpikeOverSpread(220, 9500, 100, 5));
  ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_type, PHOTO);
  EXPECT_EQ(state.m_regions[1].m_subType, 0);
  EXPECT_FALSE(state.m_regions[1].m_fromText);
}

// Runs of 15 pixels, a fifth of an inch, down a box 75 wide and 400 high: a fill of 0.2.
ShapeRecord ThinStroke() {
  ShapeRecord shape;
  for (int y = 0; y < 400; ++y) shape.m_runs.AppendRun(y, {30, 45});
  shape.m_outline = BoxOutline({30, 45, 0, 400});
  shape.m_box = {0, 75, 0, 400};
  shape.m_area = 6000;
  return shape;
}

// The spike holds 0.16 of the pixels, 0.8 of them once divided by the fill. 1,800 pixels lie in
// the background's band: 4,200 of 6,000 are off it, but only 0.14 of the box.
TEST(RefineTypesByHistogram, AThinSparseRegionIsWeighedByItsFill) {
  for (const bool sparse : {true, false}) {
    ZoningState state = Page();
    AddPaper(state);
    ShapeRecord shape = ThinStroke();
    if (!sparse) shape.m_box = {30, 45, 0, 400};
    RegionRecord& stroke = Add(state, shape, DRAWING, 0);
    GiveHistogram(stroke, SpikeOverSpread(250, 960, 240, 21));
    ASSERT_EQ(stroke.m_area, 6000);
    ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
    EXPECT_EQ(state.m_regions[1].m_subType, sparse ? 1 : 0) << sparse;
  }
}

TEST(RefineTypesByHistogram, NothingChangesWithoutAResolution) {
  ZoningState state = Page();
  state.m_resolution = {0, 0};
  AddPaper(state);
  RegionRecord& text = Add(state, test::BoxShape({0, 100, 0, 100}), TEXT, 0);
  text.m_fromText = true;
  GiveHistogram(text, SpikeOverSpread(220, 9500, 100, 5));
  ASSERT_EQ(RefineTypesByHistogram(state), ZS_OK);
  EXPECT_EQ(state.m_regions[1].m_subType, 0);
}

// A picture 100 rows high from row 0 whose single column run reaches from 10 to 30: rows 5 to 94
// and columns 11 to 29 are its interior.
TEST(RecomputePictureHistograms, OnlyTheInteriorIsCounted) {
  ZoningState state = Page();
  for (int y = 0; y < 100; ++y) {
    state.m_gray.At(10, y) = 1;  // The left end, left out.
    state.m_gray.At(11, y) = 2;  // The first counted column.
    state.m_gray.At(30, y) = 3;  // The right end.
  }
  for (int x = 10; x <= 30; ++x) {
    state.m_gray.At(x, 4) = 4;  // The last row of the top margin.
    state.m_gray.At(x, 5) = 5;  // The first counted row.
  }
  RegionRecord& photo = Add(state, test::BoxShape({10, 31, 0, 100}), PHOTO, kNone);
  photo.m_histograms = {LevelCounts{}};
  ASSERT_EQ(RecomputePictureHistograms(state), ZS_OK);
  const LevelCounts& gray = state.m_regions[0].m_histograms[0];
  EXPECT_EQ(Total(gray), 90 * 19);
  EXPECT_EQ(gray[1] + gray[3] + gray[4], 0);
  EXPECT_EQ(gray[2], 89);
  EXPECT_EQ(gray[5], 19);
  EXPECT_EQ(state.m_regions[0].m_area, 21 * 100);
}

// A run of 31 pixels, columns 0 to 30, loses 1.5 at each end: rounded, columns 2 to 29 stay.
// A run of 10 pixels keeps them all.
TEST(RecomputePictureHistograms, RoundingTakesMoreOffTheLeft) {
  ZoningState state = Page();
  ShapeRecord shape;
  for (int y = 0; y < 20; ++y) shape.m_runs.AppendRun(y, {0, 31});
  shape.m_runs.AppendRun(20, {100, 110});
  shape.m_outline = BoxOutline({0, 110, 0, 21});
  shape.m_box = {0, 110, 0, 20};  // Rows 1 to 18 are the interior; row 20 is beyond the box.
  RegionRecord& photo = Add(state, shape, PHOTO, kNone);
  photo.m_histograms = {LevelCounts{}};
  for (int y = 0; y < 21; ++y) {
    state.m_gray.At(1, y) = 1;
    state.m_gray.At(2, y) = 2;
    state.m_gray.At(29, y) = 29;
    state.m_gray.At(30, y) = 30;
  }
  ASSERT_EQ(RecomputePictureHistograms(state), ZS_OK);
  const LevelCounts& gray = state.m_regions[0].m_histograms[0];
  EXPECT_EQ(Total(gray), 18 * 28);
  EXPECT_EQ(gray[1] + gray[30], 0);
  EXPECT_EQ(gray[2], 18);
  EXPECT_EQ(gray[29], 18);

  shape.m_box = {0, 110, 0, 22};  // Now row 20 is inside: rows 1 to 20.
  state.m_regions[0].ReplaceShape(shape);
  ASSERT_EQ(RecomputePictureHistograms(state), ZS_OK);
  EXPECT_EQ(Total(state.m_regions[0].m_histograms[0]), 19 * 28 + 10);
}

TEST(RecomputePictureHistograms, PhotosAndColourDrawingsAreRecounted) {
  struct Case {
    RegionClass type;
    bool colour;
    int subType;
    bool recounted;
  };
  for (const Case& c : {Case{PHOTO, false, 0, true}, Case{DRAWING, true, 0, true},
                        Case{DRAWING, true, 1, true}, Case{DRAWING, false, 0, false},
                        Case{DRAWING, true, 2, false}, Case{TEXT, true, 0, false}}) {
    ZoningState state = Page(kColourBitsPerPixel);
    RegionRecord& region = Add(state, test::BoxShape({0, 40, 0, 40}), c.type, kNone);
    region.m_colour = c.colour;
    region.m_subType = c.subType;
    region.m_histograms = {LevelCounts{}};
    ASSERT_EQ(RecomputePictureHistograms(state), ZS_OK);
    const std::vector<LevelCounts>& histograms = state.m_regions[0].m_histograms;
    // 2 rows off the top and the bottom; 1.95 columns off each end of a run, rounded to 2.
    ASSERT_EQ(histograms.size(), c.recounted ? 4u : 1u);
    const int expected = c.recounted ? 36 * 36 : 0;
    for (const LevelCounts& histogram : histograms) EXPECT_EQ(histogram[kPaper], expected);
  }
}

}  // namespace
}  // namespace vesparol::zoning
