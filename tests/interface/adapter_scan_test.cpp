// Film on the transparency adapter through the public interface: the holder is recognised, the
// film found where the configuration keeps it, and a configuration that is wrong in any way still
// gives an answer inside the scan.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "interface/drawn_bed_settings.h"
#include "interface/scan.h"
#include "interface/whole_bed.h"
#include "support/film.h"
#include "support/near_sides.h"

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Linear levels.
constexpr std::uint8_t kHolder = 4;
constexpr std::uint8_t kOpenLight = 255;
constexpr FilmTexture kFilm{60, 120, 4};

ScanSettings OnTheAdapter(const std::string& lines, bool isNegative = false) {
  return {.model = "Film",
          .selector = "1",
          .config = "TovaskConfig\n>M Film 1\n" + lines,
          .parameters = {{param::scannerUseKVA, 1}, {param::photoNegative, isNegative}}};
}

// Two slots one inch from the top, at one and at three inches from the left.
RgbImage SlideHolder(bool secondSlotLit) {
  Scene scene(300, 150, Gray(kHolder));
  PaintPicture(scene, {24, 39, 126, 111}, 1, kFilm);
  scene.Fill({170, 30, 280, 120}, Gray(kOpenLight));
  if (secondSlotLit) scene.Fill({20, 35, 130, 115}, Gray(kOpenLight));
  return scene.Image();
}

TEST(AdapterScan, ASlideIsFoundInItsSlotAndAnEmptyHolderGivesTheWholeBed) {
  const std::string lines = HolderOfType(1) + ">TLG 1 1 1 2 2 2 1\n";
  const ScanResult slide = Scan(SlideHolder(false), OnTheAdapter(lines));
  EXPECT_EQ(slide.templateType, 1);
  EXPECT_EQ(slide.fullBedResult, 0);
  EXPECT_THAT(slide.interframeGaps, IsEmpty());
  ASSERT_EQ(slide.regions.size(), 1);
  EXPECT_THAT(slide.regions[0], HasSidesNear(PixelRect{24, 39, 126, 111}, 2));

  const ScanResult empty = Scan(SlideHolder(true), OnTheAdapter(lines));
  EXPECT_THAT(empty, IsWholeBed(299, 149));
  EXPECT_EQ(empty.templateType, 1);
}

TEST(AdapterScan, ALargeTransparencyFillsItsGrownWindow) {
  Scene scene(300, 300, Gray(kHolder));
  PaintPicture(scene, {75, 75, 225, 225}, 1, kFilm);
  const ScanResult result = Scan(scene.Image(), OnTheAdapter(HolderOfType(3) + ">TLW 3 1 1 2 2\n"));
  EXPECT_EQ(result.templateType, 3);
  EXPECT_THAT(result.regions, ElementsAre(HasSidesNear(PixelRect{68, 68, 232, 231}, 0)));
}

TEST(AdapterScan, NegativeStripsPublishTheirGapsEvenWhenNoneWasSampled) {
  const RgbImage image(200, 200, kHolder);
  for (const int type : {2, 5}) {
    const ScanResult result = Scan(image, OnTheAdapter(HolderOfType(type), true));
    EXPECT_EQ(result.templateType, type);
    EXPECT_THAT(result.interframeGaps, Not(IsEmpty())) << type;
    EXPECT_THAT(result, IsWholeBed(199, 199));
  }
  EXPECT_THAT(Scan(image, OnTheAdapter(HolderOfType(2))).interframeGaps, IsEmpty());
}

// Areas, as a configuration gives them, that have no pixel on this bed, or reach far beyond it.
const char* const kWildAreas[] = {"9 0 1 1",
                                  "0 19 1 1",
                                  "-3 -3 1 1",
                                  "2 2 -1 -1",
                                  "1 1 1 -1e9",
                                  "-1e9 -1e9 3e38 3e38",
                                  "1e9 1e9 1e9 1e9",
                                  "3e38 3e38 3e38 3e38",
                                  "-3e38 -3e38 -3e38 -3e38",
                                  "nan nan nan nan"};

TEST(AdapterScan, AConfigurationOffTheBedNegativeOrHugeGivesASoundAnswer) {
  Scene scene(225, 150, Gray(kHolder));
  PaintPicture(scene, {24, 39, 126, 111}, 1, kFilm);
  scene.Fill({150, 0, 225, 150}, Gray(kOpenLight));
  const RgbImage& image = scene.Image();

  for (const std::string area : kWildAreas) {
    const std::string tests = ">TIH 1 3 " + area + "\n>TIH 2 0 " + area + "\n>TIH 3 2 " + area +
                              "\n>TIF 1 2 " + area + " 128\n>TIB " + area + "\n";
    const std::string slots = ">TLG 1 " + area + " 5 5\n>TLG 1 " + area + " -1 7\n>TLP 1 " + area +
                              "\n>TLW 2 " + area + "\n>TLW 3 " + area + "\n";
    for (const int type : {0, 1, 2, 3, 4, 5, 6}) {
      for (const bool isNegative : {false, true}) {
        const ScanResult result =
            Scan(image, OnTheAdapter(tests + HolderOfType(type) + slots, isNegative));
        ASSERT_THAT(result.regions, Not(IsEmpty())) << area << " type " << type;
        for (const RegionTypedef& region : result.regions) {
          EXPECT_TRUE(0 <= region.left && region.left <= region.right && region.right <= 225 &&
                      0 <= region.top && region.top <= region.bottom && region.bottom <= 150)
              << area << " type " << type << ": " << ::testing::PrintToString(region);
        }
      }
    }
    // The detector alone, and the strips' gaps, with lengths of any size.
    for (const char* gaps : {">TIL -3e38 -1\n", ">TIL 3e38 3e38\n", ">TIL nan 1e9\n"}) {
      const ScanResult result = Scan(image, OnTheAdapter(tests + gaps + slots, true));
      EXPECT_THAT(result.templateType, testing::AnyOf(4, 5)) << gaps;
      EXPECT_THAT(result.regions, Not(IsEmpty())) << gaps;
    }
  }
}

}  // namespace
}  // namespace vesparol::test
