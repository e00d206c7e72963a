#include "zoning/blobs/off_window_pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "support/noise.h"
#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;

constexpr std::uint8_t kCode = 0x20;

// The plain form: every pixel of the run tested by itself.
std::vector<int> PlainOffWindowPixels(const ByteMap& levels, const std::array<ByteMap, 3>& planes,
                                      int y, Range run, const ChannelRanges& ranges) {
  std::vector<int> pixels;
  for (int x = run.start; x < run.end; ++x) {
    bool inside = true;
    for (int k = 0; k < 3; ++k) {
      const int value = planes[k].At(x, y);
      inside = inside && value >= ranges[k].start && value < ranges[k].end;
    }
    if (levels.At(x, y) == kCode && !inside) pixels.push_back(x);
  }
  return pixels;
}

// Ranges that start or end at a value of the plane, or a step off it, so that pixels meet their
// ends; now and then open at an end of the scale, beyond it or empty.
Range RandomRange(const ByteMap& plane, vesparol::test::Noise& noise) {
  const auto someValue = [&] {
    return plane.At(noise.Between(0, plane.Width() - 1), noise.Between(0, plane.Height() - 1)) +
           noise.Between(-1, 1);
  };
  const int start = noise.Chance(25) ? noise.Between(-10, 0) : someValue();
  const int end = noise.Chance(25) ? noise.Between(256, 270) : someValue();
  return {start, noise.Chance(90) ? std::max(start, end) : end};
}

TEST(OffWindowPixels, MatchTheirPlainFormOnRandomPlanes) {
  vesparol::test::Noise noise(7);
  for (int trial = 0; trial < 200; ++trial) {
    const Size size{noise.Between(1, 70), noise.Between(1, 4)};
    const std::array<ByteMap, 3> planes = test::RandomPlanes(size, noise);
    ByteMap levels(size);
    const int ofCode = noise.Between(0, 100);
    for (std::uint8_t& level : levels.Bytes()) {
      level = noise.Chance(ofCode) ? kCode : static_cast<std::uint8_t>(noise.Between(0, 255));
    }
    const ChannelRanges ranges{RandomRange(planes[0], noise), RandomRange(planes[1], noise),
                               RandomRange(planes[2], noise)};
    for (int y = 0; y < size.height; ++y) {
      const Range run = test::RandomRun(size.width, noise);
      std::vector<int> fast{-1};  // Found pixels are appended.
      FindOffWindowPixels(levels, planes, y, run, kCode, ranges, fast);
      std::vector<int> plain{-1};
      const std::vector<int> found = PlainOffWindowPixels(levels, planes, y, run, ranges);
      plain.insert(plain.end(), found.begin(), found.end());
      ASSERT_EQ(fast, plain) << "trial " << trial << ", row " << y;
    }
  }
}

// Twenty pixels, so that both the sixteen screened at once and those after them are seen: the
// window of green is [100, 200), and pixel 3 is too dark, 17 too light, 9 of another level.
TEST(OffWindowPixels, NameThePixelsOfTheLevelOutsideAWindow) {
  const Size size{20, 1};
  std::array<ByteMap, 3> planes{ByteMap(size, 150), ByteMap(size, 150), ByteMap(size, 150)};
  ByteMap levels(size, kCode);
  planes[1].At(3, 0) = 99;
  planes[1].At(17, 0) = 200;
  planes[1].At(9, 0) = 20;
  levels.At(9, 0) = 0x40;
  planes[1].At(12, 0) = 100;
  planes[1].At(18, 0) = 199;
  std::vector<int> pixels;
  FindOffWindowPixels(levels, planes, 0, {0, 20}, kCode, {Range{0, 256}, {100, 200}, {0, 256}},
                      pixels);
  EXPECT_THAT(pixels, ElementsAre(3, 17));
  pixels.clear();
  FindOffWindowPixels(levels, planes, 0, {0, 20}, kCode, {Range{0, 256}, {5, 5}, {0, 256}}, pixels);
  EXPECT_EQ(pixels.size(), 19u);  // An empty window holds nothing.
}

}  // namespace
}  // namespace vesparol::zoning
