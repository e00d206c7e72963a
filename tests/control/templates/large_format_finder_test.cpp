/*
 * Checks the search for large pieces of film, both without a template and within windows given by
 * the configuration. Without windows the bed is cut into horizontal bands and each band into
 * pieces, by rules that differ for negatives and positives; the tests named FilmBands run those
 * steps on small maps and profiles. With windows, a window needs enough detail to count, is
 * clipped to the bed and is drawn in to the film it holds. The photoNegative parameter chooses the
 * kind of film, and the fixture sets a resolution of 75 dpi.
 */
#include "control/templates/large_format_finder.h"

#include <cstdint>
#include <string>
#include <vector>

#include "control/templates/film_bands.h"
#include "control/templates/holder_fixture.h"
#include "regiontoolkit/map_rects.h"
#include "services/bitmap_dump.h"
#include "services/point_operations.h"
#include "support/film.h"

namespace vesparol {
namespace {

using test::HasSidesNear;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr test::FilmTexture kPositive{60, 200};
constexpr test::FilmTexture kNegative{60, 110};  // Three pixels in five are light.

std::vector<PixelRect> FindIn(const RgbImage& bed) { return cFindRectsInZelTemplate(bed).Find(); }

// The box runs left, right, top, bottom, unlike a PixelRect: {0, 12, 10, 50} lights columns 0 to
// 11 of rows 10 to 49.
LabelMap LightIn(Size size, const Box& lit) {
  LabelMap light(size);
  ReplaceValueInRect(light, lit, kLabelBackground, kLabelForeground);
  return light;
}

using LargeFormatTest = test::HolderFixture;

TEST_F(LargeFormatTest, FindsFilmBandByBandAndPassesOverOpenLightAndScraps) {
  // Listed in the order expected back: the two pieces of the upper band from left to right, then
  // the one below.
  const PixelRect films[] = {{20, 20, 170, 140}, {200, 20, 300, 140}, {150, 180, 280, 300}};
  for (const bool isNegative : {false, true}) {
    ParameterStore::Set(param::photoNegative, isNegative);
    RgbImage bed(400, 400, 4);
    const auto paint = [&](PixelRect rect) {
      test::PaintPicture(bed, rect, 1, isNegative ? kNegative : kPositive);
    };
    for (const PixelRect film : films) paint(film);
    // Open light in the same band as the third film; it is as large as a piece of film but must
    // not be reported.
    FillRect24(bed, {20, 180, 120, 300}, 255);
    paint({330, 20, 370, 140});  // Too narrow.
    paint({20, 330, 170, 375});  // Too low.

    // Smoothing spreads a piece by a few pixels, most of all downwards and to the right.
    EXPECT_THAT(FindIn(bed), ElementsAre(HasSidesNear(films[0], 4), HasSidesNear(films[1], 4),
                                         HasSidesNear(films[2], 4)))
        << isNegative;
  }
}

TEST_F(LargeFormatTest, AWindowIsKeptWholeFromTenPixelsOfDetailASquareInch) {
  // Window lines give a holder type, then left, top, width and height in inches. The line of type
  // 2 is passed over, and the other is the square inch from 75 to 150.
  Configure(">TLW 2 2 2 1 1\n>TLW 3 1 1 1 1");
  // The limits are pinned from both sides: on a bed of 100, a speck counts from 130 for positives
  // and from 107 for negatives, and ten are needed.
  const struct {
    bool isNegative;
    std::uint8_t speckGray;
    int specks;
    bool kept;
  } cases[] = {{false, 130, 10, true},
               {false, 130, 9, false},
               {false, 129, 10, false},
               {true, 107, 10, true},
               {true, 106, 10, false}};
  for (const auto& [isNegative, speckGray, specks, kept] : cases) {
    ParameterStore::Set(param::photoNegative, isNegative);
    RgbImage bed(300, 300, 100);
    // If this speck counted, the cases with nine specks would reach ten and be kept.
    FillRect24(bed, {89, 100, 90, 101}, speckGray);  // On the rim, where it does not count.
    for (int i = 0; i < specks; ++i) FillRect24(bed, {90 + 4 * i, 110, 91 + 4 * i, 111}, speckGray);
    // The bool serves as the length of the expected list, which holds the whole window once or
    // nothing.
    EXPECT_EQ(FindIn(bed), std::vector<PixelRect>(kept, {75, 75, 150, 150}))
        << +speckGray << " x " << specks;
  }
}

TEST_F(LargeFormatTest, WindowsAreSnappedToTheirFilm) {
  // The window spans 75 to 225 both ways, so the film begins 8 to 10 pixels inside it and ends 5
  // to 10 short of it.
  Configure(">TLW 3 1 1 2 2");
  RgbImage bed(300, 300, 4);
  test::PaintPicture(bed, {85, 83, 215, 220}, 1, kPositive);
  EXPECT_THAT(FindIn(bed), ElementsAre(HasSidesNear(PixelRect{85, 83, 215, 220}, 1)));
}

TEST_F(LargeFormatTest, WindowsAreClippedToTheBed) {
  RgbImage bed(200, 200);
  // The whole bed is film, so a window that wrongly kept a few pixels of it would show up as a
  // find.
  test::PaintPicture(bed, bed.Bounds(), 1, kPositive);
  for (const std::string area : test::kAreasOffTheBed) {
    Configure(">TLW 3 " + area);
    EXPECT_THAT(FindIn(bed), IsEmpty()) << area;
  }
  // The origin is far off the bed but the size reaches across it, so the window clips to the
  // entire bed.
  Configure(">TLW 3 -1e9 -1e9 3e38 3e38");
  EXPECT_THAT(FindIn(bed), ElementsAre(HasSidesNear(bed.Bounds(), 3)));
}

TEST_F(LargeFormatTest, APreviewTooSmallToSmoothGivesNothing) {
  ParameterStore::Set(param::analysisResolution, 4);
  RgbImage bed(40, 40);
  test::PaintPicture(bed, bed.Bounds(), 1, {0, 255});
  // Ten inches at 4 dpi are 40 pixels, so the window covers the bed and only its thinness of four
  // pixels can prevent a find.
  Configure(">TLW 3 0 0 10 10");
  EXPECT_THAT(FindIn(CopyRect24(bed, {0, 0, 40, 4})), IsEmpty());
  EXPECT_THAT(FindIn(CopyRect24(bed, {0, 0, 4, 40})), IsEmpty());
}

TEST_F(LargeFormatTest, DumpsItsMapsInDebugMode) {
  m_sandbox.SetSwitch("bitmaps");
  EnableMapDumps(true);
  FindIn(RgbImage(8, 8));
  EXPECT_THAT(m_sandbox.FileNames(), ElementsAre("_Laplace.bmp"));
  // The first run wrote one map; with this mode the second run adds the other two.
  ParameterStore::Set(param::debugMode, 2);
  FindIn(RgbImage(8, 8));
  // This switch is not part of the fixture, so it is turned off here for the tests that follow.
  EnableMapDumps(false);
  EXPECT_THAT(m_sandbox.FileNames(),
              ElementsAre("_Laplace.bmp", "_PeltoContent.bmp", "_PeltoThreshold.bmp"));
}

TEST(FilmBands, TheRowLimitAppliesToPlateausGrownBySmoothing) {
  // Twelve light pixels a row rise to 17 when smoothed, and ten to 14.
  EXPECT_THAT(BandsFromRowProfile(LightIn({50, 60}, {0, 12, 10, 50}), false), testing::SizeIs(1));
  EXPECT_THAT(BandsFromRowProfile(LightIn({50, 60}, {0, 10, 10, 50}), false), IsEmpty());
  EXPECT_THAT(BandsFromRowProfile(LightIn({50, 60}, {0, 12, 10, 50}), true), IsEmpty());
}

TEST(FilmBands, AColumnProfileIsInPixelsAnInchAndIsSmoothedInPlace) {
  // 75 x 4 / 5 = 60 in column 4. The light in the last column is left out.
  LabelMap light = LightIn({9, 10}, {4, 5, 0, 10});
  light.At(8, 3) = kLabelForeground;
  // The expected values fit a window of five columns, shifted to stay inside the profile, whose
  // sum is divided by 4. Entries already smoothed are reused: 60 / 4 = 15, then (15 + 60) / 4 =
  // 18, and at the end (27 + 13 + 10 + 12) / 4 = 15.
  EXPECT_THAT(BandColumnProfile(light, {2, 6}, 75),
              ElementsAre(15, 18, 23, 25, 27, 13, 10, 12, 15));
}

TEST(FilmBands, ANegativeEndsAtOpenLightOrAtADipOfFiveColumns) {
  // Four dark columns do not split the piece, and a value of 100 does not end it because the limit
  // itself is allowed.
  EXPECT_THAT(SplitBandNegative({1, 1, 9, 9, 0, 0, 0, 0, 9, 100, 9, 1}, 100),
              ElementsAre(Range{2, 12}));
  // The dip in columns 3 to 7 splits, and the first piece ends inside it at 5. The 101 ends the
  // second piece; the 100 after it cannot begin a new one, although it would not have ended one.
  EXPECT_THAT(SplitBandNegative({9, 9, 9, 0, 0, 0, 0, 0, 9, 9, 101, 100, 9}, 100),
              ElementsAre(Range{0, 5}, Range{8, 10}, Range{12, 13}));
  // Near the sides of the bed a single column is enough.
  EXPECT_THAT(SplitBandNegative({9, 9, 0, 9, 9, 9, 0, 9, 9}, 100),
              ElementsAre(Range{0, 2}, Range{3, 6}, Range{7, 9}));
}

TEST(FilmBands, APositiveEndsWithItsFirstDarkOrMostlyWhiteColumn) {
  RgbImage image(10, 4, 100);
  FillRect24(image, {2, 0, 3, 2}, 255);  // Only half white.
  FillRect24(image, {7, 0, 8, 3}, 255);
  // A piece begins above 10 but goes on at 10, so it starts in column 1 and passes column 3. The
  // column that ends it still belongs to it: the 9 in column 4 gives an end of 5, and the column
  // 7, three quarters white, gives 8.
  EXPECT_THAT(SplitBandPositive({10, 11, 50, 10, 9, 9, 50, 50, 50, 50}, image, {0, 4}),
              ElementsAre(Range{1, 5}, Range{6, 8}, Range{8, 10}));
}

}  // namespace
}  // namespace vesparol
