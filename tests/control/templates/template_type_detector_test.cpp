/*
 * Checks how a scan preview is turned into the number of the holder lying on the bed.
 * Configuration lines set up the tests: >TIH, >TIF and >TIB each look at an area given in inches,
 * while >TIL judges gaps along the bed. TypeOf stores the lines and then runs the detector on a
 * painted image. The routines that measure profiles and locate objects are also called directly,
 * where their exact limits are easier to pin. Unless a test sets another resolution, an inch is 75
 * pixels.
 */
#include "control/templates/template_type_detector.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "control/templates/holder_fixture.h"
#include "control/templates/holder_frames.h"
#include "control/templates/object_locator.h"
#include "services/point_operations.h"

namespace vesparol {
namespace {

struct Patch {
  PixelRect rect;
  std::uint8_t gray = 255;
};

// The empty bed is level 4 and four inches square at 75 pixels per inch. Patches are painted in
// order, so a later one covers an earlier one where they overlap.
RgbImage DarkBedWith(std::initializer_list<Patch> patches) {
  RgbImage image(300, 300, 4);
  for (const Patch& patch : patches) FillRect24(image, patch.rect, patch.gray);
  return image;
}

struct Plateau {
  int length;
  int level;
};

// Lays the runs end to end: {{10, 0}, {3, 100}} gives entries 0 to 9 at level 0 and entries 10 to
// 12 at level 100.
std::vector<int> ProfileOf(std::initializer_list<Plateau> plateaus) {
  std::vector<int> profile;
  for (const Plateau& plateau : plateaus) {
    profile.insert(profile.end(), plateau.length, plateau.level);
  }
  return profile;
}

class TemplateTypeTest : public test::HolderFixture {
 protected:
  // The lines must be configured first, since the detector is handed nothing but the image.
  int TypeOf(const RgbImage& image, const std::string& lines) {
    Configure(lines);
    return static_cast<int>(DetectTemplateType(image));
  }
};

TEST_F(TemplateTypeTest, WithoutTestsTheHolderIsUnknownAndTheOldSideLogGoes) {
  m_sandbox.SetSwitch("DebugLog");
  m_sandbox.SetSwitch("TemplateLog");
  m_sandbox.WriteBytes("_LogTemplate.txt", "old");
  EXPECT_EQ(TypeOf(DarkBedWith({}), ""), 0);
  EXPECT_FALSE(CanTellHolders());
  EXPECT_THAT(m_sandbox.FileNames(), testing::IsEmpty());
}

TEST_F(TemplateTypeTest, EachKindOfTestOverrulesThoseBeforeItWhateverTheOrderOfTheLines) {
  const RgbImage bed = DarkBedWith({{{25, 25, 35, 45}}});
  std::string lines;
  // Inserts at the front and keeps what is there, so the newest kind of test stands first in the
  // text and still has to win over the lines after it.
  const auto typeWith = [&](const char* line) { return TypeOf(bed, lines.insert(0, line)); };
  EXPECT_EQ(typeWith(">TIH 3 0 0 0 1 1\n"), 3);
  EXPECT_TRUE(CanTellHolders());
  EXPECT_EQ(typeWith(">TIF 9 9 0 0 1 1 128\n"), 9);
  EXPECT_EQ(typeWith(">TIB 0 0 1 1\n"), 2);
  EXPECT_EQ(typeWith(">TIL 0 0\n"), 4);
}

TEST_F(TemplateTypeTest, AnAreaOffTheBedDecidesNothing) {
  const RgbImage bed = DarkBedWith({{{25, 25, 45, 45}}});
  for (const std::string area : test::kAreasOffTheBed) {
    // Only the first line has an area on the bed, and it gives type 2. Were any of the others to
    // count, types 3, 7 or 8 or a marker's type could replace it.
    const std::string lines = ">TIH 2 0 0 0 1 1\n>TIH 2 0 " + area + "\n>TIH 3 3 " + area +
                              "\n>TIF 7 8 " + area + " 128\n>TIB " + area;
    EXPECT_EQ(TypeOf(bed, lines), 2) << area;
  }
}

TEST_F(TemplateTypeTest, AllTestsCopeWithASinglePixelAtOneDotPerInch) {
  ParameterStore::Set(param::analysisResolution, 1);
  const RgbImage pixel(1, 1, 100);
  const std::string lines = ">TIH 1 3 0 0 1 9\n>TIF 7 8 0 0 9 9 99\n>TIB 0 0 9 9\n";
  // The mean of 100 is above the limit of 99, so >TIF gives the first of its two types. The marker
  // test that follows finds nothing in one pixel and leaves that standing.
  EXPECT_EQ(TypeOf(pixel, lines), 7);
  EXPECT_EQ(TypeOf(pixel, lines + ">TIL 0 0"), 5);
}

// ---- Holder frames.

TEST(ProfilePeak, IsTheHighestRiseWeakenedWhenItsTopIsNarrow) {
  EXPECT_EQ(FindProfilePeak(ProfileOf({{10, 0}, {20, 100}, {10, 0}})), (ProfilePeak{19, 100}));
  // The top covers only entries 10 to 12, and the rise of 100 is worth just 40. The top of 20
  // entries above keeps its full strength.
  EXPECT_EQ(FindProfilePeak(ProfileOf({{10, 0}, {3, 100}, {10, 0}})), (ProfilePeak{11, 40}));
  EXPECT_EQ(FindProfilePeak(ProfileOf({{20, 50}})), (ProfilePeak{9, 0}));
  // Strength is a rise, not a level: 200 over a floor of 50 gives 150, and the flat profile above
  // gives 0.
  EXPECT_EQ(FindProfilePeak(ProfileOf({{12, 200}, {8, 50}})), (ProfilePeak{6, 150}));
  EXPECT_EQ(FindProfilePeak(ProfileOf({{5, 0}, {12, 60}, {5, 0}, {12, 200}, {5, 0}})),
            (ProfilePeak{27, 200}));
}

TEST(ProfilePeak, ADipOfMoreThanTenLevelsPartsTwoPeaks) {
  EXPECT_EQ(FindProfilePeak(ProfileOf({{5, 0}, {12, 100}, {1, 90}, {12, 150}})).strength, 150);
  // With the dip at 89 the second top rises only 61 from it, so the first, which rises 100 from
  // the floor, is the stronger.
  EXPECT_EQ(FindProfilePeak(ProfileOf({{5, 0}, {12, 100}, {1, 89}, {12, 150}})).strength, 100);
}

TEST_F(TemplateTypeTest, TheHolderWithTheStrongestFramesWinsAndTheLaterOneATie) {
  // The bed is at level 4, so a patch of 14 rises by 10 and counts while 13 rises by 9 and does
  // not. Each line watches its own inch of the bed, and its type is its place in the list.
  const struct {
    std::uint8_t grays[3];
    int type;
  } cases[] = {{{13, 13, 13}, 0}, {{14, 4, 4}, 1},   {{4, 14, 4}, 2}, {{99, 98, 98}, 1},
               {{99, 99, 98}, 2}, {{99, 99, 99}, 3}, {{4, 99, 99}, 3}};
  for (const auto& [grays, type] : cases) {
    const RgbImage bed = DarkBedWith({{{20, 20, 50, 50}, grays[0]},
                                      {{95, 20, 125, 50}, grays[1]},
                                      {{170, 20, 200, 50}, grays[2]}});
    EXPECT_EQ(TypeOf(bed, ">TIH 1 0 0 0 1 1\n>TIH 2 0 1 0 1 1\n>TIH 3 0 2 0 1 1"), type)
        << +grays[0] << ", " << +grays[1] << ", " << +grays[2];
  }
}

TEST_F(TemplateTypeTest, FramesAreSquaresAtTheStartTheEndAndTheMiddleOfTheirArea) {
  // Each string holds the type found for frame counts 0 to 4. A count of 0 searches the whole
  // area, 1 the square at its start, 2 adds the one at its end, and 3 the one in the middle,
  // pixels 112 to 187 of 300. A patch from 80 to 110 falls between the squares, and a count of 4
  // does not reach it either.
  const struct {
    int patchStart;
    const char* typesByFrameCount;
  } cases[] = {{20, "22222"}, {250, "20222"}, {135, "20022"}, {80, "20000"}};
  for (const auto& [start, typesByFrameCount] : cases) {
    std::string upright;
    std::string lying;
    for (int count = 0; count <= 4; ++count) {
      const std::string line = ">TIH 2 " + std::to_string(count);
      upright +=
          std::to_string(TypeOf(DarkBedWith({{{95, start, 125, start + 30}}}), line + " 1 0 1 4"));
      lying +=
          std::to_string(TypeOf(DarkBedWith({{{start, 95, start + 30, 125}}}), line + " 0 1 4 1"));
    }
    EXPECT_EQ(upright, typesByFrameCount) << start;
    EXPECT_EQ(lying, typesByFrameCount) << start;
  }
}

// An area 1.01 by 1 inch is 75 by 75 pixels once cut to whole ones. Taken as upright, its second
// square starts at 2 - 1.01 = 0.99 inch, which is row 74, the only row lit. Taken as lying, both
// squares would start at row 75 and miss it.
TEST_F(TemplateTypeTest, AnAreaThatIsSquareInPixelsCountsAsUpright) {
  // Its second square then starts at 0.99 inch, a row above the first.
  EXPECT_EQ(TypeOf(DarkBedWith({{{95, 74, 125, 75}}}), ">TIH 2 2 1 1 1.01 1"), 2);
}

TEST_F(TemplateTypeTest, OnlyTheFirstTenFramesOfKnownHoldersCount) {
  const RgbImage bed = DarkBedWith({{{20, 20, 50, 50}}});
  // Three lines of three frames each, all on a dark part of the bed, leave room for one more.
  const std::string nineDark = ">TIH 1 3 2 0 1 4\n>TIH 1 3 2 0 1 4\n>TIH 1 3 2 0 1 4\n";
  const std::string lit = ">TIH 2 0 -1 -1 2 2\n";
  // Types 0 and 4 are not known holders, so their frames use up no place and the lit frame is the
  // tenth. In the next check a tenth dark frame pushes it out.
  EXPECT_EQ(TypeOf(bed, nineDark + ">TIH 0 1 0 0 1 1\n>TIH 4 1 0 0 1 1\n" + lit), 2);
  EXPECT_EQ(TypeOf(bed, nineDark + ">TIH 1 1 2 0 1 4\n" + lit), 0);
}

// ---- The brightness of an area.

TEST_F(TemplateTypeTest, AnAreaWhoseMeanIsAtTheLimitIsDark) {
  const RgbImage bed = DarkBedWith({{{0, 0, 75, 75}, 201}});  // Over two inches, a mean of 102.5.
  EXPECT_EQ(TypeOf(bed, ">TIF 1 3 0 0 2 1 102"), 3);
  // The mean is cut to 102, which is above 101, so the area is bright and gives the first type. Of
  // two such lines the first one decides.
  EXPECT_EQ(TypeOf(bed, ">TIF 1 3 0 0 2 1 101\n>TIF 2 2 0 0 2 1 101"), 1);
  // Only the part on the bed is averaged: from -5 with a length of 6 that is the first inch, all
  // of it at 201.
  EXPECT_EQ(TypeOf(bed, ">TIF 1 3 -5 -5 6 6 200"), 1);
}

// ---- The position of a marker.

TEST(ProfileExtent, SpansTheMassWithAMarginAndCutsOffALongTail) {
  const auto block = FindProfileExtent(ProfileOf({{10, 0}, {10, 10}, {10, 0}}), {-5, 99});
  ASSERT_TRUE(block);
  // The lit entries reach 4.5 to either side of the centre, and the extent goes half as far again,
  // 6.75.
  EXPECT_DOUBLE_EQ(block->low, 7.75);
  EXPECT_DOUBLE_EQ(block->centre, 14.5);
  EXPECT_DOUBLE_EQ(block->high, 21.25);

  const auto tailed = FindProfileExtent(ProfileOf({{1, 10}, {9, 0}, {2, 45}, {1, 0}}), {0, 13});
  ASSERT_TRUE(tailed);
  // The lone 10 at entry 0 holds a tenth of the mass, yet the low side reaches only twice as far
  // as the high one.
  EXPECT_NEAR(tailed->centre - tailed->low, 3, 1e-9);
  EXPECT_NEAR(tailed->high - tailed->centre, 1.5, 1e-9);
}

TEST(ProfileExtent, NeedsAMassOfTenBeforeTheLastEntry) {
  // Here 5 + 5 makes ten before the last entry. Below, 5 + 4 makes nine, and the 200 at the end
  // does not help.
  EXPECT_TRUE(FindProfileExtent(std::vector{5, 5, 0}, {0, 3}));
  EXPECT_FALSE(FindProfileExtent(std::vector{5, 4, 200}, {0, 3}));
}

TEST(ProfileExtent, OfASingleEntryStaysBesideIt) {
  for (const int floor : {0, -1}) {
    const auto extent = FindProfileExtent(ProfileOf({{2, floor}, {1, 100}, {3, floor}}), {0, 6});
    ASSERT_TRUE(extent);
    EXPECT_EQ(extent->centre, 3.5) << floor;
  }
}

TEST(ObjectLocator, FindsTheCentreOfTheMainObjectDespiteStrayLight) {
  const RgbImage bed = DarkBedWith({{{100, 60, 120, 80}}, {{160, 64, 166, 76}}});
  const auto centre = LocateObjectInRect(bed, {50, 30, 200, 130});
  ASSERT_TRUE(centre);
  // Columns 100 to 119 have their centre at 109.5. Weighing in the smaller patch would move it to
  // about 117.6.
  EXPECT_NEAR(centre->x, 109.5, 0.1);
  EXPECT_NEAR(centre->y, 69.5, 0.1);
  EXPECT_FALSE(LocateObjectInRect(bed, {0, 100, 300, 300}));
}

TEST_F(TemplateTypeTest, TheMarkersDistanceFromTheLeftOfItsAreaNamesTheHolder) {
  // The centre of ten pixels lies 4.5 beyond the first; the limits are 23 and 47 pixels.
  const struct {
    int offset;
    int type;
  } cases[] = {{18, 3}, {19, 2}, {42, 2}, {43, 1}};
  for (const auto& [offset, type] : cases) {
    const RgbImage bed = DarkBedWith({{{75 + offset, 30, 85 + offset, 45}}});
    EXPECT_EQ(TypeOf(bed, ">TIB 1 0 1 1"), type) << offset;
  }
  // The distance runs from the area's own left, 15 pixels off the bed, so the marker at 14.5 is
  // 29.5 away and gives 2. Measured from the edge of the bed it would give 3.
  EXPECT_EQ(TypeOf(DarkBedWith({{{10, 30, 20, 45}}}), ">TIB -0.2 0 1 1"), 2);
}

// ---- Gaps along the bed.

// Has room for five slides, and so takes nine points to pass for them.
RgbImage FilmWithGaps(std::initializer_list<int> gapRows) {
  RgbImage image(100, 730, 20);
  int top = 10;
  for (const int rows : gapRows) {
    FillRect24(image, {0, top, 100, top + rows}, 19);
    top += 146;
  }
  return image;
}

TEST_F(TemplateTypeTest, EnoughDarkGapsMeanMountsAndAWideOneCountsTwice) {
  // A gap of 44 rows is worth two points and one of 19 rows a single point, so this makes 4 x 2 +
  // 1 = 9. A gap of 18 rows is worth nothing, and one of 43 only one point.
  EXPECT_EQ(TypeOf(FilmWithGaps({44, 44, 44, 44, 19}), ">TIL 0 0"), 4);
  EXPECT_EQ(TypeOf(FilmWithGaps({44, 44, 44, 44, 18}), ">TIL 0 0"), 5);
  EXPECT_EQ(TypeOf(FilmWithGaps({44, 44, 44, 43, 19}), ">TIL 0 0"), 5);
}

TEST_F(TemplateTypeTest, TheHolderBeyondThePreviewIsDarkAndItsUnusedRestHoldsNoSlides) {
  const RgbImage eightPoints = FilmWithGaps({44, 44, 44, 44});
  // The first number adds 0.3 inch of darkness, some 22 rows, which is enough for the ninth point.
  // Of several such lines the last one holds.
  EXPECT_EQ(TypeOf(eightPoints, ">TIL 0.3 0"), 4);
  EXPECT_EQ(TypeOf(eightPoints, ">TIL 0.3 0\n>TIL 0 0"), 5);
  EXPECT_EQ(TypeOf(eightPoints, ">TIL -3e38 -1"), 5);
  // A long unused rest lowers the points needed, but not without end: eight now pass, while the
  // seven in the last check still fail.
  EXPECT_EQ(TypeOf(eightPoints, ">TIL 0 3e38"), 4);
  EXPECT_EQ(TypeOf(eightPoints, ">TIL 3e38 3e38"), 5);
  EXPECT_EQ(TypeOf(FilmWithGaps({44, 44, 44, 43}), ">TIL 0 3e38"), 5);
}

TEST_F(TemplateTypeTest, ALastRowOfExactly205IsDark) {
  RgbImage image = FilmWithGaps({44, 44, 44, 44});
  // Rows 711 to 728 are 18 dark rows, one short of a gap. The last row must count as dark to make
  // it 19 and bring the ninth point.
  FillRect24(image, {0, 711, 100, 729}, 0);
  FillRect24(image, {0, 729, 100, 730}, 204);
  EXPECT_EQ(TypeOf(image, ">TIL 0 0"), 5);
  FillRect24(image, {0, 729, 100, 730}, 205);
  EXPECT_EQ(TypeOf(image, ">TIL 0 0"), 4);
}

TEST_F(TemplateTypeTest, AWhiteRowWiderThanAStripMeansSlides) {
  RgbImage image = FilmWithGaps({});
  FillRect24(image, {0, 300, 100, 301}, 252);
  // Level 253 is white and 252 is not, and a row needs more than 86 white pixels out of 100.
  FillRect24(image, {0, 300, 86, 301}, 253);
  EXPECT_EQ(TypeOf(image, ">TIL 0 0"), 5);
  FillRect24(image, {0, 300, 87, 301}, 253);
  EXPECT_EQ(TypeOf(image, ">TIL 0 0"), 4);
}

}  // namespace
}  // namespace vesparol
