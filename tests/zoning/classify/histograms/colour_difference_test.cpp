#include "zoning/classify/histograms/colour_difference.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "support/noise.h"
#include "zoning/support/drawn_state.h"
#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

// White paper at 75 dpi, in colour unless asked for gray.
ZoningState Page(Size size, int bitsPerPixel = kColourBitsPerPixel) {
  ZoningState state;
  state.m_bitsPerPixel = bitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(size, 255);
  if (bitsPerPixel == kColourBitsPerPixel) {
    for (ByteMap& plane : state.m_planes) plane = ByteMap(size, 255);
  }
  return state;
}

RegionRecord BoxRegion(const ZoningState& state, const Box& box) {
  RegionRecord region;
  region.m_outline = BoxOutline(box);
  region.m_runs = ScanConvertPolygon(region.m_outline, state.Height());
  region.m_box = box;
  region.m_area = box.Area();
  return region;
}

constexpr Colour kRed{200, 40, 40, 100};
constexpr Colour kBlue{40, 40, 200, 60};

// A 40 x 40 square, red on the left half and blue on the right.
ZoningState RedAndBlue(const Box& square, int bitsPerPixel = kColourBitsPerPixel) {
  ZoningState state = Page({100, 80}, bitsPerPixel);
  const int middle = (square.x0 + square.x1) / 2;
  Paint(state, {square.x0, middle, square.y0, square.y1}, kRed);
  Paint(state, {middle, square.x1, square.y0, square.y1}, kBlue);
  return state;
}

constexpr Box kSquare{30, 70, 20, 60};

// Each pixel of the run on its own, as the counter's sums must be.
void AddEachPixel(ColourDifferenceHistograms& plain, const std::array<ByteMap, 3>& planes, int y,
                  Range run) {
  for (int x = run.start; x < run.end; ++x) {
    const int red = planes[0].At(x, y);
    const int green = planes[1].At(x, y);
    const int blue = planes[2].At(x, y);
    ++plain[0][red - green + 255];
    ++plain[1][green - blue + 255];
    ++plain[2][blue - red + 255];
  }
}

// Runs of gray pixels are counted whole; the sums must be those of counting pixel by pixel.
TEST(DifferenceCounter, CountsAsEachPixelByItself) {
  DifferenceCounter counter;
  ColourDifferenceHistograms plain{};
  test::ForRandomRuns(
      11,
      [&](const std::array<ByteMap, 3>& planes, int y, Range run) {
        counter.AddRun(planes, y, run);
        AddEachPixel(plain, planes, y, run);
      },
      [&](int trial) {
        ColourDifferenceHistograms fast{};
        counter.AddTo(fast);
        ASSERT_EQ(fast, plain) << "trial " << trial;
      });
}

TEST(DifferenceCounter, CountsFlatColourAsEachPixelByItself) {
  vesparol::test::Noise noise(23);
  for (int trial = 0; trial < 60; ++trial) {
    const Size size{noise.Between(1, 120), noise.Between(1, 4)};
    const std::array<ByteMap, 3> planes = test::FlatColourPlanes(size, noise);
    DifferenceCounter counter;
    ColourDifferenceHistograms plain{};
    for (int y = 0; y < size.height; ++y) {
      const Range whole{0, size.width};
      for (const Range run : {whole, test::RandomRun(size.width, noise)}) {
        counter.AddRun(planes, y, run);
        AddEachPixel(plain, planes, y, run);
      }
    }
    ColourDifferenceHistograms fast{};
    counter.AddTo(fast);
    ASSERT_EQ(fast, plain) << "trial " << trial;
  }
}

// Red: R - G = 160, G - B = 0, B - R = -160; blue: -0, -160 and 160. 800 pixels each.
TEST(SumRegionColour, CountsEachChannelDifference) {
  const ZoningState state = RedAndBlue(kSquare);
  ColourDifferenceHistograms histograms{};
  SumRegionColour(state, BoxRegion(state, kSquare), histograms);
  EXPECT_EQ(histograms[0][255 + 160], 800);
  EXPECT_EQ(histograms[0][255], 800);
  EXPECT_EQ(histograms[1][255], 800);
  EXPECT_EQ(histograms[1][255 - 160], 800);
  EXPECT_EQ(histograms[2][255 - 160], 800);
  EXPECT_EQ(histograms[2][255 + 160], 800);
}

// Paper has equal channels; the box reaches past the image, whose 30 x 20 corner alone counts.
// The histograms are added to, not cleared.
TEST(SumRegionColour, GrayPixelsFallIntoTheMiddleBinInsideTheImage) {
  const ZoningState state = Page({100, 80});
  ColourDifferenceHistograms histograms{};
  histograms[1][255] = 7;
  SumRegionColour(state, BoxRegion(state, {70, 130, 60, 90}), histograms);
  EXPECT_EQ(histograms[0][255], 600);
  EXPECT_EQ(histograms[1][255], 607);
  EXPECT_EQ(histograms[2][255], 600);
}

TEST(SumRegionColour, NothingOnGrayPagesOrWithoutRuns) {
  const ZoningState gray = RedAndBlue(kSquare, kGrayBitsPerPixel);
  ColourDifferenceHistograms histograms{};
  SumRegionColour(gray, BoxRegion(gray, kSquare), histograms);
  const ZoningState colour = RedAndBlue(kSquare);
  RegionRecord unbuilt = BoxRegion(colour, kSquare);
  unbuilt.m_runs = {};
  SumRegionColour(colour, unbuilt, histograms);
  EXPECT_EQ(histograms, ColourDifferenceHistograms{});
}

// The halves differ by 40 across one column. At distance 1 there are 3,120 pairs, 40 of them 40
// apart: mean 0.51, rounded 1, deviation 4.5, rounded 5. The small differences average 0, the
// large ones 40, over the range [0, 41) that leaves out a hundredth at each end: contrast 40 / 41.
// Distances 2 and 3 sample the step at column 48 too: 760 pairs (20 at 40) and 364 (14 at 40),
// with the same contrast, means 1 and 2 and deviations 6 and 8. Nearly every pair is fine, so
// fine shares are near 2; spreads are 5, 6 and 4. Every vote holds but the gain with distance.
TEST(CountTextureVotes, FlatAreasWithASharpStepGetEveryVote) {
  const ZoningState state = RedAndBlue(kSquare);
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, kSquare)), 5);
  const ZoningState gray = RedAndBlue(kSquare, kGrayBitsPerPixel);
  EXPECT_EQ(CountTextureVotes(gray, BoxRegion(gray, kSquare)), 5);
}

TEST(CountTextureVotes, AUniformRegionGetsNone) {
  const ZoningState state = Page({100, 80});
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, kSquare)), 0);
}

// A single pixel has no pairs at all, and a region off the image an empty box: no votes. A
// two-pixel square across a black and white edge has four pairs at distance 1, two of them 255
// apart: mean 127.5, rounded 128, contrast 255 / 256, one vote. At distances 2 and 3 its only
// sampled pixel has no partner inside the box, and those distances count nothing.
TEST(CountTextureVotes, DistancesWithoutPairsShowNoTexture) {
  ZoningState state = Page({100, 80});
  Paint(state, {0, 50, 0, 80}, {0, 0, 0, 0});
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, {49, 50, 10, 11})), 0);
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, {49, 51, 0, 2})), 1);
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, {90, 120, 70, 95})), 0);
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, {120, 140, 10, 20})), 0);
}

// A column one pixel wide, black over white: its runs are single pixels, so every pair is one
// with the pixel above. Distance 1 has three pairs, one 255 apart: mean 85, contrast 255 / 256,
// one vote. Distances 2 and 3 have one pair each, 255 apart, which leaves no small steps.
TEST(CountTextureVotes, ARegionOnePixelWidePairsDownItsColumn) {
  ZoningState state = Page({100, 80});
  Paint(state, {0, 100, 0, 40}, {0, 0, 0, 0});
  EXPECT_EQ(CountTextureVotes(state, BoxRegion(state, {60, 61, 38, 42})), 1);
}

TEST(CountTextureVotes, NothingWithoutAnImage) {
  ZoningState state = RedAndBlue(kSquare);
  const RegionRecord region = BoxRegion(state, kSquare);
  state.m_bitsPerPixel = 0;
  EXPECT_EQ(CountTextureVotes(state, region), 0);
}

}  // namespace
}  // namespace vesparol::zoning
