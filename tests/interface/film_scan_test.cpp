// Film found by the free search and in strip holders, through the public interface: frames come in
// order, and the host learns the holder and the film base between negative frames.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "interface/drawn_bed_settings.h"
#include "interface/scan.h"
#include "support/film.h"
#include "support/near_sides.h"
#include "support/scene.h"

namespace vesparol::test {
namespace {

// Linear levels.
constexpr Colour kHolder = Gray(4);
constexpr Colour kOpenLight = Gray(255);

constexpr int kNoHolder = 0;
constexpr int kStripHolder = 2;
constexpr int kLargeFormatHolder = 3;

auto AreWithin(int pixels, const std::vector<PixelRect>& expected) {
  std::vector<::testing::Matcher<RegionTypedef>> each;
  for (const PixelRect& rect : expected) each.push_back(HasSidesNear(rect, pixels));
  return ::testing::ElementsAreArray(each);
}

// Mounts on the lamp, without any holder that the configuration knows.
TEST(FilmScan, TheFreeSearchGivesMountedSlidesRowByRow) {
  Scene bed(638, 877, kLampGray);
  std::vector<PixelRect> windows;
  for (int i = 0; i < 4; ++i) {
    windows.push_back(DrawSlide(bed, 60 + 200 * (i % 2), 60 + 200 * (i / 2), i));
  }
  const ScanResult result = Scan(bed.AddNoise(1, 4).Image(), OnTheAdapter(""));
  EXPECT_THAT(result.regions, AreWithin(2, windows));
  EXPECT_EQ(result.templateType, kNoHolder);
}

// Without windows, the light and the film's own detail part the bed into pieces.
TEST(FilmScan, ALargeTransparencyIsFoundWithoutAWindow) {
  Scene bed(300, 300, kHolder);
  PaintPicture(bed, {68, 68, 232, 232}, 3, {.darkest = 60, .lightest = 200});
  const ScanResult result = Scan(bed.AddNoise(1, 2).Image(), OnTheAdapter(HolderOfType(3)));
  EXPECT_THAT(result.regions, AreWithin(4, {{68, 68, 232, 232}}));
  EXPECT_EQ(result.templateType, kLargeFormatHolder);
}

// Two windows of a strip holder, 1.4 inches wide and 9 high, with a strip of four frames in each.
struct StripHolder {
  Scene bed{638, 877, kHolder};
  std::vector<PixelRect> pictures;

  explicit StripHolder(Colour base) {
    for (const int left : {135, 337}) {
      bed.Fill({left, 75, left + 105, 750}, kOpenLight);
      for (const PixelRect& picture : DrawStrip(bed, left + 18, 100, left, {.base = base})) {
        pictures.push_back(picture);
      }
    }
    bed.AddNoise(1, 5);
  }
};

constexpr const char* kTwoWindows = ">TLW 2 1.8 1.0 1.4 9\n>TLW 2 4.5 1.0 1.4 9\n";

TEST(FilmScan, NegativeStripsGiveTheirFramesInOrderAndTheFilmBaseBetweenThem) {
  const StripHolder holder(kFilmBaseGray);
  const ScanResult result =
      Scan(holder.bed.Image(), OnTheAdapter(HolderOfType(2) + kTwoWindows, true));
  EXPECT_THAT(result.regions, AreWithin(3, holder.pictures));
  EXPECT_EQ(result.templateType, kStripHolder);

  // One sample a column, from its first gap of film base narrower than five pixels.
  ASSERT_EQ(result.interframeGaps.size(), std::size_t{kInterframeGapCount});
  ASSERT_EQ(result.regions.size(), 8U);
  for (int column = 0; column < 2; ++column) {
    SCOPED_TRACE(column);
    const InterframeGap& gap = result.interframeGaps[column];
    const RegionTypedef& upper = result.regions[4 * column];
    EXPECT_EQ(gap.left, upper.left);
    EXPECT_EQ(gap.right, upper.right);
    for (const std::int32_t mean : {gap.red, gap.green, gap.blue}) {
      EXPECT_NEAR(mean, kFilmBaseGray.red, 1);
    }
  }
  for (int unused = 2; unused < kInterframeGapCount; ++unused) {
    EXPECT_EQ(result.interframeGaps[unused].left, result.interframeGaps[unused].right);
  }
}

TEST(FilmScan, PositiveStripsGiveTheirFramesInOrder) {
  const StripHolder holder(kHolder);
  const ScanResult result = Scan(holder.bed.Image(), OnTheAdapter(HolderOfType(2) + kTwoWindows));
  EXPECT_THAT(result.regions, AreWithin(3, holder.pictures));
  EXPECT_EQ(result.templateType, kStripHolder);
}

}  // namespace
}  // namespace vesparol::test
