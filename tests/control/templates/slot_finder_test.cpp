/*
 * Checks the search for mounted slides in a holder whose slots are given by the configuration as
 * single points or as grids. The finder looks at the centre of each slot to see whether it is
 * filled, chooses an orientation, and moves the sides of a nominal frame to the edges it sees. Its
 * answer has three forms that callers must tell apart: no value when no slot is configured, an
 * empty list when no slot holds a slide, and otherwise the slides in slot order. One test reads
 * the reasoning back from the results log.
 */
#include "control/templates/slot_finder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/templates/holder_fixture.h"
#include "services/point_operations.h"
#include "support/film.h"

namespace vesparol {
namespace {

using test::HasSidesNear;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

constexpr std::uint8_t kHolderLevel = 15;
constexpr test::FilmTexture kFilm = {.darkest = 130, .lightest = 180, .grain = 3};

// The level around the openings is that of the holder; each opening gets its own seed, so no two
// pictures are alike.
RgbImage HolderWith(int width, int height, const std::vector<PixelRect>& openings) {
  RgbImage image(width, height, kHolderLevel);
  std::uint32_t seed = 0;
  for (const PixelRect opening : openings) test::PaintPicture(image, opening, ++seed, kFilm);
  return image;
}

class SlotFinderTest : public test::HolderFixture {
 protected:
  // The configuration is replaced by each call, so one test can try several in turn.
  std::optional<std::vector<PixelRect>> Find(const RgbImage& image, const std::string& lines) {
    Configure(lines);
    return CFindSlidesInTemplate(image).Find();
  }
};

TEST_F(SlotFinderTest, FindsSlidesEitherWayRoundAndOffCentreInSlotOrder) {
  const PixelRect landscape = {24, 39, 126, 111};
  const PixelRect shifted = {193, 21, 265, 123};
  const PixelRect small = {177, 191, 273, 259};
  const PixelRect single = {339, 24, 411, 126};
  RgbImage image = HolderWith(450, 300, {landscape, shifted, small, single});
  // The fourth slot of the grid, centred on (75, 225), shows bare light and has to be left out.
  FillRect24(image, {5, 155, 145, 295}, 255);

  // The grid has its centres 2 inches apart, at 75 and 225 pixels both ways, and is read row by
  // row. The point line names the same centre as the last grid, (375, 75), yet that slide is
  // expected once and at the end. The grid of type 4 is passed over.
  EXPECT_THAT(Find(image, ">TLP 1 5 1\n>TLG 4 5 1 1 1 1 1\n>TLG 1 1 1 2 2 2 2\n>TLG 1 5 1 1 1 1 1"),
              Optional(ElementsAre(HasSidesNear(landscape, 1), HasSidesNear(shifted, 1),
                                   HasSidesNear(small, 1), HasSidesNear(single, 1))));
}

TEST_F(SlotFinderTest, ASideLostInADarkPictureIsPlacedByTheOtherSlidesSize) {
  const PixelRect dark = {195, 27, 261, 123};
  RgbImage image = HolderWith(300, 150, {{42, 27, 108, 123}, dark});
  // It fades into the mount towards the right.
  for (int x = 230; x < dark.right; ++x) {
    // The level falls from 15 + 4 x 31 = 139 to 19 in the last column, just 4 above the mount, so
    // no clear edge is left on that side.
    FillRect24(image, {x, dark.top, x + 1, dark.bottom}, kHolderLevel + 4 * (dark.right - x));
  }
  EXPECT_THAT(Find(image, ">TLG 1 1 1 2 2 2 1"),
              Optional(ElementsAre(testing::_, HasSidesNear(dark, 1))));
}

TEST_F(SlotFinderTest, ASlotIsEmptyWhenItsCentreIsTooBrightOrOneColumnOfItTooFlat) {
  // Luma 100 with two pixels of that column raised: by 6 the deviation is 1.99, by 7 it is 2.32.
  const auto slotWith = [](std::uint8_t level) {
    RgbImage image(150, 150, 100);
    FillRect24(image, {67, 67, 68, 69}, level);
    // These columns vary strongly, but they do not make up for the flat one beside them.
    FillRect24(image, {70, 70, 72, 72}, 140);
    return image;
  };
  EXPECT_THAT(Find(slotWith(106), ">TLP 1 1 1"), Optional(IsEmpty()));
  // Both orientations are equally bright, and no edge shows.
  EXPECT_THAT(Find(slotWith(107), ">TLP 1 1 1\n>IB 100"),
              Optional(ElementsAre(PixelRect{39, 24, 111, 126})));
  EXPECT_THAT(Find(slotWith(107), ">TLP 1 1 1\n>IB 99"), Optional(IsEmpty()));
}

TEST_F(SlotFinderTest, DeclinesWithoutSlotsAndSurvivesAnyOthers) {
  const RgbImage image = HolderWith(150, 150, {{0, 0, 150, 150}});
  // A count of zero or less makes no grid, and two negative counts must not pass because their
  // product is positive.
  for (const char* lines : {"", ">TLP 2 1 1", ">TLW 1 0 0 1 1", ">TLG 1 1 1 1 1 0 2147483647",
                            ">TLG 1 1 1 1 1 -2 -2"}) {
    EXPECT_EQ(Find(image, lines), std::nullopt) << lines;
  }
  const struct {
    const char* lines;
    std::size_t slides;
  } cases[] = {
      {">TLP 1 2 1\n>TLP 1 1 -0.02\n>TLP 1 3e38 -3e38", 0},
      {">TLP 1 0 0\n>TLP 1 1.99 1.99", 2},
      {">TLG 1 1 1 3e38 -3e38 5 5", 1},
      {">TLG 1 1 1 0 0 5 6\n>TLP 1 1 1", 25},
      {">TLG 1 1 1 0 0 2147483647 2147483647", 25},
  };
  for (const auto& [lines, slides] : cases) {
    EXPECT_THAT(Find(image, lines), Optional(SizeIs(slides))) << lines;
  }
}

TEST_F(SlotFinderTest, InDebugModeAddsItsReasonsToTheResultsLog) {
  m_sandbox.SetSwitch("DebugLog");
  m_sandbox.SetSwitch("TovaskResults");
  RgbImage image(150, 150, 10);
  FillRect24(image, {41, 21, 113, 123}, 100);
  // This speck makes the column vary; the flat picture would otherwise pass for an empty slot.
  FillRect24(image, {67, 70, 68, 72}, 110);

  Find(image, ">TLP 1 1 1");
  ParameterStore::Set(param::debugMode, 2);
  Find(image, ">TLP 1 1 1");
  // The sides move by 3, -2, 1 and -4, which takes the nominal 39 24 111 126 to 42 22 112 122. The
  // width shrinks by 3 - 1 = 2 and the height by 4 - 2 = 2, and the centre shifts by (3 + 1) / 2 =
  // 2 and (-2 - 4) / 2 = -3. Two runs were made but one set of reasons appears, since the first
  // run was not in debug mode.
  EXPECT_EQ(m_sandbox.ReadText("_TovaskResults.txt"),
            "DeltaMajor 2   DeltaMinor 2\n"
            "Nominal X  2   Nominal Y  -3\n"
            "># 1\n"
            ">T 39 24 111 126\n"
            ">I 42 22 112 122\n"
            ">M\n"
            "Lft  1  201  3  0\n"
            "Top  1  199  -2  0\n"
            "Rgt  1  213  1  0\n"
            "Btm  1  187  -4  0\n"
            ">>\n"
            "># 0\n");
}

}  // namespace
}  // namespace vesparol
