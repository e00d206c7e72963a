#include "zoning/blobs/level_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "support/noise.h"
#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

constexpr std::uint8_t kCode = 0x20;

// Stretches of the counted level and of others, with now and then one pixel of another level
// inside a stretch, so that blocks of sixteen are all of the level, partly or not at all.
ByteMap RandomLevels(Size size, vesparol::test::Noise& noise) {
  ByteMap levels(size, 0);
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width;) {
      const int end = std::min(size.width, x + noise.Between(1, 40));
      const auto level =
          static_cast<std::uint8_t>(noise.Chance(70) ? kCode : 0x80 >> noise.Between(0, 7));
      for (int i = x; i < end; ++i) levels.At(i, y) = level;
      if (noise.Chance(30)) levels.At(noise.Between(x, end - 1), y) = noise.Chance(50) ? kCode : 0;
      x = end;
    }
  }
  return levels;
}

// Up to two runs a row, which may reach past the right of the maps.
RunShape RandomShape(Size size, vesparol::test::Noise& noise) {
  RunShape shape;
  for (int y = 0; y < size.height; ++y) {
    std::array<int, 4> ends{};
    for (int& end : ends) end = noise.Between(0, size.width + 20);
    std::ranges::sort(ends);
    for (const Range run : {Range{ends[0], ends[1]}, Range{ends[2], ends[3]}}) {
      if (!run.IsEmpty()) shape.AppendRun(y, run);
    }
  }
  return shape;
}

// Each pixel of the level inside the maps by itself.
ColourHistograms CountEachPixel(const RunShape& shape, const ByteMap& levels,
                                const std::array<ByteMap, 3>& planes, std::uint8_t code) {
  ColourHistograms histograms{std::vector<int>(256), std::vector<int>(256), std::vector<int>(256)};
  for (int y = 0; y < levels.Height(); ++y) {
    for (const Range& run : shape.Row(y)) {
      for (int x = run.start; x < std::min(run.end, levels.Width()); ++x) {
        if (levels.At(x, y) != code) continue;
        for (int channel = 0; channel < 3; ++channel)
          ++histograms[channel][planes[channel].At(x, y)];
      }
    }
  }
  return histograms;
}

// Flat colour is taken sixteen pixels at a time and gray runs on red alone; the counts must be
// those of one pixel at a time, over flat colour, flat gray and noisy planes alike.
TEST(CountLevelColours, CountsAsEachPixelByItself) {
  vesparol::test::Noise noise(31);
  for (int trial = 0; trial < 80; ++trial) {
    const Size size{noise.Between(1, 120), noise.Between(1, 5)};
    std::array<ByteMap, 3> planes =
        trial % 3 == 1 ? test::RandomPlanes(size, noise) : test::FlatColourPlanes(size, noise);
    if (trial % 3 == 2) planes[1] = planes[2] = planes[0];
    const ByteMap levels = RandomLevels(size, noise);
    const RunShape shape = RandomShape(size, noise);
    ASSERT_EQ(CountLevelColours(shape, levels, planes, kCode),
              CountEachPixel(shape, levels, planes, kCode))
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::zoning
