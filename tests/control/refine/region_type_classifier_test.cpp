/*
 * Checks how the pixels of a region are counted by colour and tone, and how those counts decide
 * between colour, gray and undecided. Images are a single row of pixels built from patches, so
 * that a patch of n pixels among 100 is a share of n percent. The first test probes the limits of
 * the census alone; the others run the classifier, whose answer also depends on marks in the
 * parameter store. Those marks are shared by the whole process, so the tests that classify use a
 * fixture that clears them.
 */
#include "control/refine/region_type_classifier.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/refine/colour_census.h"
#include "services/parameter_store.h"
#include "support/sandbox.h"
#include "support/scene.h"
#include "vesparol/records.h"

namespace vesparol {
namespace {

using test::Colour;
using test::Gray;

constexpr Colour kWhite = Gray(230);
constexpr Colour kLight = Gray(170);
constexpr Colour kDark = Gray(100);
constexpr Colour kBlack = Gray(30);
constexpr Colour kRed = {200, 60, 60};
constexpr Colour kFaintBlue = {94, 100, 108};  // A weak colour.
constexpr Colour kOchre = {160, 130, 70};      // 39 % saturated, at 40 degrees.
constexpr Colour kSteel = {70, 130, 160};      // The same at 200 degrees.
constexpr Colour kCream = {215, 195, 175};     // Light, 33 % saturated, at 30 degrees.

// A run of equal pixels; the length is a count, and becomes a percentage only where the patches
// add up to 100.
struct Patch {
  Colour colour;
  int pixels;
};

RgbImage RowOf(const std::vector<Patch>& patches) {
  std::vector<std::uint8_t> samples;
  for (const auto& [colour, pixels] : patches) {
    for (int i = 0; i < pixels; ++i)
      samples.insert(samples.end(), {colour.red, colour.green, colour.blue});
  }
  // Three samples make a pixel, so the width follows from the patches and the height is 1.
  return RgbImage(static_cast<int>(samples.size() / 3), 1, samples);
}

std::int32_t TypeOf(const std::vector<Patch>& patches) {
  // The image is a named local because the classifier is given it first and looks at it again in
  // Classify.
  const RgbImage image = RowOf(patches);
  return RegionTypeClassifier(image).Classify(image.Bounds());
}

// Clears the store before and after each test, so that a mark set by one test cannot change the
// verdicts of the next.
class RegionTypeTest : public testing::Test {
 protected:
  RegionTypeTest() { ParameterStore::Clear(); }
  ~RegionTypeTest() override { ParameterStore::Clear(); }

  test::Sandbox m_sandbox;
};

TEST(ColourCensus, CountsPixelsOnEitherSideOfEachLimit) {
  // Each case is a pair of colours just on either side of one limit, with a pointer to the counter
  // that the limit belongs to.
  const struct {
    std::int64_t ColourCensus::*count;
    Colour inside;
    Colour outside;
  } cases[] = {
      {&ColourCensus::white, {255, 205, 205}, {255, 204, 255}},
      {&ColourCensus::black, {0, 0, 63}, {0, 0, 64}},
      {&ColourCensus::dark, Gray(161), Gray(162)},
      {&ColourCensus::light, {170, 170, 209}, {170, 170, 210}},
      {&ColourCensus::weakColour, {100, 100, 199}, {100, 100, 200}},
      {&ColourCensus::strongColour, {100, 100, 200}, {100, 100, 199}},
      {&ColourCensus::chromatic, {100, 100, 115}, {100, 100, 114}},
      {&ColourCensus::muted, {129, 71, 71}, {130, 70, 70}},
      {&ColourCensus::saturated, {225, 165, 165}, {224, 166, 166}},
      {&ColourCensus::yellow, {200, 100, 0}, {200, 99, 0}},
      {&ColourCensus::yellow, {101, 200, 0}, {100, 200, 0}},
      {&ColourCensus::lightWarm, Gray(178), Gray(177)},
      {&ColourCensus::lightWarm, Gray(228), Gray(229)},
      {&ColourCensus::lightWarm, {240, 239, 160}, {240, 240, 160}},
      // Less than a degree short of red is still red.
      {&ColourCensus::lightWarm, {240, 160, 161}, {240, 160, 162}},
  };
  for (const auto& limit : cases) {
    // One pixel inside and two outside tell the outcomes apart: a count of 0 means neither was
    // taken, 2 the wrong one and 3 both.
    const RgbImage image = RowOf({{limit.inside, 1}, {limit.outside, 2}});
    // The counter is read through the member pointer, and the distance from the start of the array
    // names the failing case.
    EXPECT_EQ(CountPixels(image, image.Bounds()).*limit.count, 1) << "case " << &limit - cases;
  }
}

TEST_F(RegionTypeTest, GoesByTheSharesOfColoursAndTones) {
  // Neighbouring cases differ by a pixel or so to pin a limit: one red pixel in 100 is still gray
  // and two are colour; 76 of cream are paper and 75 are not. The yellow cast is 10 of 105 pixels,
  // while 11 of 100 is too much. Size matters too: 99 red pixels give gray where 100 give colour.
  const struct {
    const char* what;
    std::vector<Patch> patches;
    std::int32_t type;
  } cases[] = {
      {"red", {{kRed, 100}}, kColourTypeColour},
      {"gray photo", {{kWhite, 5}, {kLight, 25}, {kDark, 50}, {kBlack, 20}}, kColourTypeGray},
      {"one red speck", {{kDark, 50}, {kBlack, 49}, {kRed, 1}}, kColourTypeGray},
      {"two red specks", {{kDark, 50}, {kBlack, 48}, {kRed, 2}}, kColourTypeColour},
      {"faint colour in a dark photo",
       {{kDark, 40}, {kBlack, 30}, {kFaintBlue, 30}},
       kColourTypeGray},
      {"faint colour among all tones",
       {{kWhite, 11}, {kLight, 20}, {kDark, 40}, {kBlack, 20}, {kFaintBlue, 9}},
       kColourTypeColour},
      {"faint colour on paper", {{kWhite, 92}, {kFaintBlue, 8}}, kColourTypeColour},
      {"page", {{kWhite, 80}, {kLight, 5}, {kDark, 5}, {kBlack, 10}}, kColourTypeUndecided},
      {"bold page", {{kWhite, 50}, {kDark, 20}, {kBlack, 30}}, kColourTypeUndecided},
      {"flat", {{kDark, 100}}, kColourTypeUndecided},
      {"two tones", {{kLight, 40}, {kBlack, 60}}, kColourTypeUndecided},
      {"pale", {{kWhite, 31}, {kLight, 60}, {kBlack, 9}}, kColourTypeUndecided},
      {"yellow cast", {{kDark, 45}, {kBlack, 50}, {kOchre, 10}}, kColourTypeGray},
      {"too yellow for a cast", {{kDark, 45}, {kBlack, 44}, {kOchre, 11}}, kColourTypeColour},
      {"blue is no cast", {{kDark, 45}, {kBlack, 50}, {kSteel, 10}}, kColourTypeColour},
      {"tinted paper", {{kCream, 76}, {kBlack, 24}}, kColourTypeUndecided},
      {"too little paper", {{kCream, 75}, {kBlack, 25}}, kColourTypeColour},
      {"red on tinted paper", {{kCream, 99}, {kRed, 1}}, kColourTypeColour},
      {"small", {{kRed, 99}}, kColourTypeGray},
      {"tiny", {{kDark, 9}}, kColourTypeColour},
  };
  for (const auto& [what, patches, type] : cases) EXPECT_EQ(TypeOf(patches), type) << what;
}

TEST_F(RegionTypeTest, TheWholeBedMustBeNearlyAllPaperToBeUndecided) {
  ParameterStore::Set(param::fullBedResult, 1);
  // Without the mark, 76 percent of cream was enough for undecided; with it, 93 is too little and
  // 94 is enough.
  EXPECT_EQ(TypeOf({{kCream, 93}, {kBlack, 7}}), kColourTypeColour);
  EXPECT_EQ(TypeOf({{kCream, 94}, {kBlack, 6}}), kColourTypeUndecided);
}

TEST_F(RegionTypeTest, FilmAndGrayScansAreNotLookedAt) {
  ParameterStore::Set(param::scannerUseKVA, 1);
  // The same flat patch is undecided without this mark, so the answer comes from the mark and not
  // from the pixels.
  EXPECT_EQ(TypeOf({{kDark, 100}}), kColourTypeColour);
  // The first mark is still set here, so the gray mark takes precedence over it, even for a region
  // that is all red.
  ParameterStore::Set(param::grayConverted, 1);
  EXPECT_EQ(TypeOf({{kRed, 100}}), kColourTypeGray);
}

// Shadows of 0.37 pass the lower limit of 0.4 that applies when the input is neither.
TEST_F(RegionTypeTest, AnyOtherMarkThanGrayInputIsColourInputWithALowerShadowLimit) {
  // The shares are chosen so that the verdict depends on the mark alone: undecided with 0, gray
  // with 1 and with 2.
  const std::vector<Patch> photo = {{kWhite, 31}, {kLight, 32}, {kDark, 17}, {kBlack, 20}};
  const struct {
    int grayConverted;
    std::int32_t type;
  } cases[] = {{0, kColourTypeUndecided}, {1, kColourTypeGray}, {2, kColourTypeGray}};
  for (const auto& [grayConverted, type] : cases) {
    ParameterStore::Set(param::grayConverted, grayConverted);
    EXPECT_EQ(TypeOf(photo), type) << grayConverted;
  }
  // A mark of 2 does not force gray as 1 does, so a red region is still found to be colour.
  ParameterStore::Set(param::grayConverted, 2);
  EXPECT_EQ(TypeOf({{kRed, 100}}), kColourTypeColour);
}

TEST_F(RegionTypeTest, LooksOnlyAtThePartOfTheRegionInsideTheImage) {
  const RgbImage image = RowOf({{kRed, 50}, {kDark, 50}, {kBlack, 50}});
  const RegionTypeClassifier classifier(image);
  // Clipping leaves columns 50 to 149, which are 100 pixels without red. Starting at 48 adds two
  // red pixels, 2 of 102, and that is enough for colour.
  EXPECT_EQ(classifier.Classify({50, -9, 999, 9}), kColourTypeGray);
  EXPECT_EQ(classifier.Classify({48, 0, 150, 1}), kColourTypeColour);
}

}  // namespace
}  // namespace vesparol
