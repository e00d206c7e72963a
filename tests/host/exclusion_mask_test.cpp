/*
 * Checks which pixels of a scan are painted over in the colour of the lid. Areas and flags go into
 * the parameter store, then Init lays out the mask for the declared size and Apply paints the rows
 * received. Painted draws the result as text for whole beds, while Paints asks about a single
 * pixel of a given colour. One mask serves all the scans of a test, so a scan that left something
 * behind would show up in the next.
 */
#include "host/exclusion_mask.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "services/parameter_store.h"

namespace vesparol {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using Areas = std::vector<ScanBedArea>;
using Colour = std::array<std::uint8_t, 3>;

constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::uint8_t kLidGray = 56;  // A lid colour of 128, in linear light.

// At 75 dpi an analysis pixel is 4 units of an area.
class Mask : public ::testing::Test {
 protected:
  Mask() {
    ParameterStore::Clear();
    ParameterStore::Set(param::scannerLidColor, 128);
  }
  ~Mask() override { ParameterStore::Clear(); }

  // The store is given the address of the caller's list, so the list has to live until Apply is
  // done. A declared height above the image's own stands for a scan that stopped early.
  RgbImage Masked(RgbImage image, const Areas& areas, int declaredHeight = 0) {
    ParameterStore::SetAddress(param::exclusionAreas, areas.data());
    ParameterStore::Set(param::exclusionAreaCount, static_cast<int>(areas.size()));
    mask.Init(image.Width(), std::max(image.Height(), declaredHeight), 75);
    mask.Apply(image);
    return image;
  }

  // A bed of 12 x 8 pixels, with '#' for paint.
  std::vector<std::string> Painted(const Areas& areas, int rowsReceived = 8) {
    const RgbImage image = Masked(RgbImage(12, rowsReceived, 200), areas, 8);
    std::vector<std::string> rows(image.Height());
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) rows[y] += IsPaint(image.At(x, y)) ? '#' : '.';
    }
    return rows;
  }

  bool Paints(Colour colour, const Areas& areas) {
    return IsPaint(Masked(RgbImage(1, 1, {colour[0], colour[1], colour[2]}), areas).At(0, 0));
  }

  // A pixel counts as painted when all its channels equal kLidGray. A test colour of 56, 56, 56
  // would therefore look painted from the start, and none is used.
  static bool IsPaint(RgbImage::ConstPixel pixel) {
    return std::ranges::count(pixel, kLidGray) == RgbImage::kChannels;
  }

  ExclusionMask mask;
};

// Left, right, top and bottom, on a bed of 48 by 32 units. Their depths of 7, 8, 8 and 4 units
// come out as 2 columns, 3 columns, 2 rows and 2 rows, one more than the whole pixels in them
// except at the top.
const Areas kFourEdges = {{kAreaEdge, 0, 0, 7, 32},
                          {kAreaEdge, 36, 0, 44, 32},
                          {kAreaEdge, 0, 0, 48, 8},
                          {kAreaEdge, 0, 28, 48, 32}};
constexpr ScanBedArea kEverywhere{kAreaRecolour, kMin, kMin, kMax, kMax};
constexpr ScanBedArea kNeutralEverywhere{kAreaRecolourNeutral, kMin, kMin, kMax, kMax};
// Starts at pixel 100, beyond the beds used here, so it paints nothing itself and matters only by
// its kind and its place in the list.
constexpr ScanBedArea kNeutralElsewhere{kAreaRecolourNeutral, 400, 400, 800, 800};

TEST_F(Mask, EdgeAreasBecomeMargins) {
  EXPECT_THAT(Painted(kFourEdges), ElementsAre("############",  //
                                               "############",  //
                                               "##.......###",  //
                                               "##.......###",  //
                                               "##.......###",  //
                                               "##.......###",  //
                                               "############",  //
                                               "############"));
  // The bottom margin is placed by the declared eight rows. The third row received is not the end
  // of the bed and keeps its middle.
  EXPECT_THAT(Painted(kFourEdges, 3), ElementsAre("############", "############", "##.......###"));
  EXPECT_THAT(Painted({}), Each("............")) << "nothing is kept from the last scan";
}

TEST_F(Mask, TheLastAreaOfAnEdgeGivesItsWidthAndOneInTheMiddleNothing) {
  // The last area is 4 units wide and gives two columns from the edge, although it starts at unit
  // 8. The first, three times as wide, is overruled.
  EXPECT_THAT(Painted({{kAreaEdge, 0, 0, 12, 32}, {kAreaEdge, 8, 0, 12, 32}}),
              Each("##.........."));
  // Both lie in corners and neither spans a whole side.
  EXPECT_THAT(Painted({{kAreaEdge, 0, 0, 16, 12}, {kAreaEdge, 32, 20, 48, 32}}),
              Each("............"));
}

TEST_F(Mask, MarginsAreClampedToTheImage) {
  // The width from kMin to 0 does not fit an int, so the margin must be limited without
  // overflowing. Areas whose ends are reversed, as in the last two checks, paint nothing.
  EXPECT_THAT(Painted({{kAreaEdge, kMin, 0, 0, 32}}), Each("############"));
  EXPECT_THAT(Painted({{kAreaEdge, 40, 0, kMax, 32}}), Each("############"));
  EXPECT_THAT(Painted({{kAreaEdge, kMax, kMax, kMin, kMin}}), Each("............"));
  EXPECT_THAT(Painted({{kAreaEdge, kMax, kMax, 20, kMax}}), Each("............"));
}

TEST_F(Mask, TwoFlagsTogetherLiftTheBottomMargin) {
  ParameterStore::Set(param::hostFlag72, 1);
  // The first flag alone changes nothing. With both set, the last row keeps only its side margins.
  EXPECT_EQ(Painted(kFourEdges).back(), "############");
  ParameterStore::Set(param::hostFlag75, 1);
  EXPECT_EQ(Painted(kFourEdges).back(), "##.......###");
}

TEST_F(Mask, NothingIsPaintedOnTheAdapterOrInAnUnknownLayout) {
  for (const param::Id id : {param::scannerUseKVA, param::maskSampleLayout}) {
    ParameterStore::Set(id, 1);
    EXPECT_THAT(Painted(kFourEdges), Each("............")) << id;
    // Put back so that the next round tests its own parameter alone.
    ParameterStore::Set(id, 0);
  }
}

TEST_F(Mask, ThePaintIsTheLidColourInLinearLight) {
  // Colours outside 0 to 255 are brought to the nearer end. The image is 99 throughout, so none of
  // the expected values could be an unpainted pixel.
  const struct {
    int lidColour, gray;
  } cases[] = {{0, 0}, {240, 223}, {255, 255}, {-1, 0}, {kMin, 0}, {kMax, 255}};
  for (const auto& c : cases) {
    ParameterStore::Set(param::scannerLidColor, c.lidColour);
    EXPECT_EQ(Masked(RgbImage(12, 8, 99), kFourEdges).At(0, 0)[0], c.gray) << c.lidColour;
  }
}

TEST_F(Mask, RecolourAreasNeedAFlagAndCountRowsFromOne) {
  // Columns run from 8 / 4 = 2 to 16 / 4 = 4, both included. Rows 2 to 3 are counted from one and
  // so are the second and third of the image. Either flag is enough.
  const Areas areas = {{kAreaRecolour, 8, 8, 16, 12}};
  EXPECT_THAT(Painted(areas), Each("............"));
  for (const param::Id flag : {param::hostFlag75, param::hostFlag76}) {
    ParameterStore::Set(flag, 1);
    EXPECT_THAT(Painted(areas, 4), ElementsAre("............",  //
                                               "..###.......",  //
                                               "..###.......",  //
                                               "............"));
    ParameterStore::Set(flag, 0);
  }
}

TEST_F(Mask, TheBandTestSparesBrightAndColouredPixelsOrAsGrayOnlyBrightOnes) {
  // At layout 0 a pixel is painted with a luma up to 240, Cr up to 145 and Cb from 111. At layout
  // 19 only the luma is tested, so the coloured pixels are painted too.
  const struct {
    Colour colour;
    bool painted, paintedAsGray;
  } cases[] = {
      {{0, 0, 0}, true, true},          // Luma 0.
      {{240, 240, 240}, true, true},    // Luma 240.
      {{241, 241, 241}, false, false},  // Luma 241.
      {{135, 100, 100}, true, true},    // Cr 145.
      {{136, 100, 100}, false, true},   // Cr 146.
      {{100, 100, 66}, true, true},     // Cb 111.
      {{100, 100, 65}, false, true},    // Cb 110.
  };
  ParameterStore::Set(param::hostFlag76, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.colour));
    ParameterStore::Set(param::maskSampleLayout, 0);
    EXPECT_EQ(Paints(c.colour, {kNeutralEverywhere}), c.painted);
    ParameterStore::Set(param::maskSampleLayout, 19);
    EXPECT_EQ(Paints(c.colour, {kNeutralEverywhere}), c.paintedAsGray);
  }
}

TEST_F(Mask, TheLastRecolourAreaDecidesWhetherBandsAreTestedAndEightAreUsed) {
  constexpr Colour kRed = {200, 0, 0};
  ParameterStore::Set(param::hostFlag76, 1);
  // The neutral area does not touch the pixel, but being last it has the bands tested for every
  // area, and red falls outside them. In the other order red is painted even through the neutral
  // area.
  EXPECT_FALSE(Paints(kRed, {kEverywhere, kNeutralElsewhere}));
  EXPECT_TRUE(Paints(kRed, {kNeutralEverywhere, {kAreaRecolour, 400, 400, 800, 800}}));

  // Seven areas leave the eighth place to kEverywhere. One more in front makes it the ninth, which
  // is not used.
  Areas areas(7, kNeutralElsewhere);
  areas.push_back(kEverywhere);
  EXPECT_TRUE(Paints(kRed, areas));
  areas.insert(areas.begin(), kNeutralElsewhere);
  EXPECT_FALSE(Paints(kRed, areas));
}

TEST_F(Mask, SomeModelsHaveTheirOwnBandsForSixAreas) {
  // The limits differ by model: 148 and up for Q445, up to 104 for Q772, and up to 80 for the
  // second area of Q881. The sixth area still has a band of its own and spares 236, while the
  // seventh follows the general limit of 240. The name must match in full, so Q4450 is treated
  // like any other model.
  const struct {
    const char* model;
    int areasBefore;
    std::uint8_t gray;
    bool painted;
  } cases[] = {{"Q445", 0, 148, true},  {"Q445", 0, 147, false}, {"Q772", 0, 104, true},
               {"Q772", 0, 105, false}, {"Q881", 1, 80, true},   {"Q881", 1, 81, false},
               {"Q445", 5, 236, false}, {"Q445", 6, 236, true},  {"Q4450", 0, 147, true}};
  ParameterStore::Set(param::hostFlag76, 1);
  for (const auto& c : cases) {
    ParameterStore::SetAddress(param::modelString, c.model);
    Areas areas(c.areasBefore, kNeutralElsewhere);
    areas.push_back(kNeutralEverywhere);
    EXPECT_EQ(Paints({c.gray, c.gray, c.gray}, areas), c.painted) << c.model << " " << +c.gray;
  }
}

}  // namespace
}  // namespace vesparol
