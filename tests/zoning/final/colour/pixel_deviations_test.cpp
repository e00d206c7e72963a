#include "zoning/final/colour/pixel_deviations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "support/noise.h"
#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

// The deviation written out: each pair's difference, 256 up, less its mode, taken absolutely,
// summed, and capped at 190.
int PlainDeviation(int red, int green, int blue, const std::array<int, 3>& modes) {
  const int sum = std::abs(red - green + 256 - modes[0]) + std::abs(green - blue + 256 - modes[1]) +
                  std::abs(blue - red + 256 - modes[2]);
  return std::min(sum, 190);
}

void ExpectPlainDeviations(const std::array<ByteMap, 3>& planes, int y, Range run,
                           const std::array<int, 3>& modes) {
  std::vector<std::uint8_t> deviations(run.Length());
  RowDeviations(planes, y, run, modes, deviations.data());
  for (int x = run.start; x < run.end; ++x) {
    const int plain =
        PlainDeviation(planes[0].At(x, y), planes[1].At(x, y), planes[2].At(x, y), modes);
    ASSERT_EQ(deviations[x - run.start], plain)
        << "x " << x << " in " << run.start << ".." << run.end << ", modes " << modes[0] << ' '
        << modes[1] << ' ' << modes[2];
  }
}

// Random rows of every kind and byte value, against the extreme modes and random ones, over runs
// that start and end inside and on blocks of sixteen.
TEST(RowDeviations, MatchThePlainFormula) {
  vesparol::test::Noise noise(11);
  const std::array<std::array<int, 3>, 5> fixedModes{
      {{256, 256, 256}, {0, 0, 0}, {511, 511, 511}, {0, 511, 256}, {511, 0, 1}}};
  for (int trial = 0; trial < 60; ++trial) {
    const Size size{noise.Between(1, 90), noise.Between(1, 4)};
    const std::array<ByteMap, 3> planes = test::RandomPlanes(size, noise);
    const std::array<int, 3> modes =
        trial < std::ssize(fixedModes)
            ? fixedModes[trial]
            : std::array<int, 3>{noise.Between(0, 511), noise.Between(0, 511),
                                 noise.Between(0, 511)};
    for (int y = 0; y < size.height; ++y) {
      ExpectPlainDeviations(planes, y, {0, size.width}, modes);
      ExpectPlainDeviations(planes, y, test::RandomRun(size.width, noise), modes);
    }
  }
}

// The ends of every lane's range: each pixel whose channels lie at or next to 0, the middle and
// 255, against each mode at or next to 0, 256 and 511. A difference less its mode then reaches
// -510 and 511, and three distances their largest sum.
TEST(RowDeviations, MatchThePlainFormulaAtTheExtremes) {
  constexpr std::array<int, 6> kLevels{0, 1, 127, 128, 254, 255};
  constexpr std::array<int, 6> kModes{0, 1, 255, 256, 510, 511};
  const Size size{6 * 6 * 6, 1};
  std::array<ByteMap, 3> planes{ByteMap(size), ByteMap(size), ByteMap(size)};
  for (int x = 0; x < size.width; ++x) {
    planes[0].At(x, 0) = static_cast<std::uint8_t>(kLevels[x / 36]);
    planes[1].At(x, 0) = static_cast<std::uint8_t>(kLevels[x / 6 % 6]);
    planes[2].At(x, 0) = static_cast<std::uint8_t>(kLevels[x % 6]);
  }
  for (const int redGreen : kModes) {
    for (const int greenBlue : kModes) {
      for (const int blueRed : kModes) {
        ExpectPlainDeviations(planes, 0, {0, size.width}, {redGreen, greenBlue, blueRed});
      }
    }
  }
}

// The largest distances: pure red against modes at the far ends reach the cap, and a run of gray
// lies at the distance of its modes from the middle.
TEST(RowDeviations, CapFarColoursAndPlaceGrayByItsModes) {
  const Size size{20, 1};
  std::array<ByteMap, 3> planes{ByteMap(size, 255), ByteMap(size, 0), ByteMap(size, 0)};
  for (int x = 10; x < 20; ++x) {
    for (ByteMap& plane : planes) plane.At(x, 0) = 128;
  }
  std::vector<std::uint8_t> deviations(20);
  RowDeviations(planes, 0, {0, 20}, {0, 0, 0}, deviations.data());
  // Red: |255 + 256| + |0 + 256| + |-255 + 256| is far past the cap. Gray: 3 * 256, capped too.
  EXPECT_EQ(deviations[0], 190);
  EXPECT_EQ(deviations[19], 190);
  RowDeviations(planes, 0, {0, 20}, {256 + 40, 256 - 20, 256 - 10}, deviations.data());
  // Red: |255 - 40| + |0 + 20| + |-255 + 10|, capped; gray: 40 + 20 + 10.
  EXPECT_EQ(deviations[0], 190);
  EXPECT_EQ(deviations[15], 70);
  EXPECT_EQ(deviations[19], 70);
}

}  // namespace
}  // namespace vesparol::zoning
