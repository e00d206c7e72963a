/*
 * Tests ScaleInfo in two ways: by the four numbers that Update leaves in ParameterStore under 30
 * to 33, and by the image that Resample then makes of a scan. Resampled runs the code under test
 * with a fresh ScaleInfo. PlainResampled works out the same image sample by sample with a slow box
 * filter, and the two must agree to the byte.
 */
#include "host/scale_info.h"

#include <gmock/gmock.h>

#include <array>
#include <limits>
#include <random>

#include "services/parameter_store.h"

namespace vesparol {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

RgbImage Resampled(const RgbImage& scan, int dpi) {
  ScaleInfo scale;
  scale.Update(scan.Width(), scan.Height(), dpi);
  return scale.Resample(scan);
}

// The box filter for one sample, with nothing precomputed.
int PlainSample(const RgbImage& scan, double step, int x, int y, int channel) {
  // The box of output sample x runs from x * step to x * step + step in scan pixels. At 200 dpi
  // the step is 8/3, so box 1 covers 2.67 to 5.33 and starts inside pixel 2.
  const double x0 = x * step, x1 = x0 + step;
  const double y0 = y * step, y1 = y0 + step;
  double sum = 0;
  for (int r = static_cast<int>(y0); r < y1 && r < scan.Height(); ++r) {
    for (int c = static_cast<int>(x0); c < x1 && c < scan.Width(); ++c) {
      // A weight is the part of the pixel that lies in the box: pixel 2 gives 0.67 to box 0 and
      // 0.33 to box 1 when the step is 8/3. Only one end is cut, so the step must be at least 1;
      // in a narrower box a pixel could stick out on both sides.
      const double wy = r < y0 ? (r + 1) - y0 : r + 1 > y1 ? y1 - r : 1;
      const double wx = c < x0 ? (c + 1) - x0 : c + 1 > x1 ? x1 - c : 1;
      // Each term is divided before it is added. Dividing the finished sum instead could change
      // its last bit, and with the truncation below a whole level.
      sum += scan.At(c, r)[channel] * wx * wy / (step * step);
    }
  }
  return static_cast<int>(sum);
}

// The size comes from the image under test, so a wrong size goes unnoticed here; other tests check
// it.
RgbImage PlainResampled(const RgbImage& scan, const RgbImage& resampled, int dpi) {
  RgbImage expected(resampled.Width(), resampled.Height());
  for (int y = 0; y < expected.Height(); ++y) {
    for (int x = 0; x < expected.Width(); ++x) {
      for (const int channel : {0, 1, 2}) {
        expected.At(x, y)[channel] = PlainSample(scan, dpi / 75.0, x, y, channel);
      }
    }
  }
  return expected;
}

TEST(ScaleInfo, PublishesTheAnalysisSize) {
  // The scale is in thousandths, cut to a whole number: 75 / 360 gives 208, and 75 / 80,000 gives
  // 0. The size does not come from that number, since the last of these still has 2 x 1 pixels. Up
  // to 75 dpi the scan keeps its size; 16,777,217 is the first whole number that a float cannot
  // hold, so it must pass through unrounded.
  const struct {
    int width, height, dpi;
    std::array<int, 4> published;  // Resolution, width, height, scale.
    // False in the rows that publish a 0, be it a side, the scale or everything.
    bool usable;
  } cases[] = {
      {2550, 3508, 300, {75, 637, 877, 250}, true},
      {1700, 9, 200, {75, 637, 3, 375}, true},
      {1800, 1800, 360, {75, 374, 374, 208}, true},
      {400, 500, 50, {50, 400, 500, 1000}, true},
      {kMax, 16'777'217, 75, {75, kMax, 16'777'217, 1000}, true},
      {2550, 3, 300, {75, 637, 0, 250}, false},
      {-8, 8, 150, {75, 0, 4, 500}, false},
      {2200, 1100, 80'000, {75, 2, 1, 0}, false},
      {400, 500, 0, {0, 0, 0, 0}, false},
      {400, 500, -75, {0, 0, 0, 0}, false},
  };
  // One object serves all rows, so each Update must overwrite what the row before it published,
  // also with zeros.
  ScaleInfo scale;
  for (const auto& c : cases) {
    scale.Update(c.width, c.height, c.dpi);
    const auto get = ParameterStore::Get;
    EXPECT_EQ((std::array{get(30), get(31), get(32), get(33)}), c.published) << c.dpi;
    EXPECT_EQ(scale.IsUsable(), c.usable) << c.dpi;
  }
}

TEST(Resample, TruncatesTheMeanOfEachChannelAndIgnoresTheRemainder) {
  const RgbImage scan(3, 2,
                      {0, 10, 255, 1, 20, 255, 99, 99, 99,  //
                       1, 30, 255, 1, 43, 255, 99, 99, 99});
  // Boxes are 2 x 2, so the third column is left over. Red is 3 / 4, cut to 0, and green is 103 /
  // 4 = 25.75, cut to 25.
  EXPECT_EQ(Resampled(scan, 150), RgbImage(1, 1, {0, 25, 255}));
  EXPECT_EQ(Resampled(scan, 75), scan);
  EXPECT_EQ(Resampled(scan, 50), scan);
}

TEST(Resample, SharesAPixelBetweenTheBoxesThatItStraddles) {
  RgbImage scan(8, 3);
  // All three rows are set because a box is 8/3 rows high; the row weights 1, 1 and 2/3 then
  // cancel out, and only the split across columns shows.
  for (int y = 0; y < 3; ++y) scan.At(2, y)[0] = 250;
  // Boxes are 8/3 wide: 250 x (2/3) / (8/3) = 62.5 and 250 x (1/3) / (8/3) = 31.25.
  EXPECT_EQ(Resampled(scan, 200), RgbImage(3, 1, {62, 0, 0, 31, 0, 0, 0, 0, 0}));
}

// In the flat green and blue channels the mean is a whole number, so the last bit decides. At 76
// and 96 dpi the weights are too many to tabulate their terms, and are weighed as they come.
TEST(Resample, RoundsExactlyAsThePlainFilterDoes) {
  std::mt19937 random(1);
  RgbImage scan(96, 72, 255);
  for (int y = 0; y < scan.Height(); ++y) {
    for (int x = 0; x < scan.Width(); ++x) {
      scan.At(x, y)[0] = static_cast<std::uint8_t>(random());
      // A sum that falls one bit short of 101 is cut to 100.
      scan.At(x, y)[1] = 101;
    }
  }
  for (const int dpi : {76, 96, 100, 150, 200, 225, 300, 360, 1200}) {
    const RgbImage image = Resampled(scan, dpi);
    // An empty image would match the plain one, which takes its size from it.
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image, PlainResampled(scan, image, dpi)) << dpi;
  }
}

// Whole power-of-two boxes are summed in integers, other boxes weighted; both must match the
// plain filter on any bytes, with sides that are no multiple of the box.
TEST(Resample, GivesThePlainFilterOnRandomImagesAtEveryFactor) {
  std::mt19937 random(7);
  const struct { int width, height; } sizes[] = {{67, 45}, {129, 33}, {16, 300}};
  for (const auto& size : sizes) {
    RgbImage scan(size.width, size.height);
    for (std::uint8_t& sample : scan.Samples()) sample = static_cast<std::uint8_t>(random());
    for (const int dpi : {100, 150, 200, 300, 450, 600, 1200}) {
      const RgbImage image = Resampled(scan, dpi);
      ASSERT_FALSE(image.IsEmpty()) << dpi;
      EXPECT_EQ(image, PlainResampled(scan, image, dpi)) << size.width << " " << dpi;
    }
  }
}

TEST(Resample, TakesTheMeanOfWhiteBoxesAsWhite) {
  const RgbImage white(64, 48, 255);
  for (const int dpi : {150, 300, 600, 1200}) {
    const RgbImage image = Resampled(white, dpi);
    EXPECT_EQ(image, RgbImage(image.Width(), image.Height(), 255)) << dpi;
  }
}

}  // namespace
}  // namespace vesparol
