#include "zoning/final/colour/colour_rules.h"

#include <gtest/gtest.h>

#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

// Runs of gray pixels are counted once for all three channels; the sums must be those of counting
// each channel of each pixel.
TEST(ChannelCounter, CountsAsEachPixelByItself) {
  vesparol::test::Noise noise(5);
  for (int trial = 0; trial < 40; ++trial) {
    const Size size{noise.Between(1, 70), noise.Between(1, 6)};
    const std::array<ByteMap, 3> planes = test::RandomPlanes(size, noise);
    ChannelCounter counter;
    ChannelHistograms plain{};
    for (int y = 0; y < size.height; ++y) {
      for (int k = 0; k < 3; ++k) {
        const Range run = test::RandomRun(size.width, noise);
        counter.AddRun(planes, y, run);
        for (int x = run.start; x < run.end; ++x) {
          for (int channel = 0; channel < 3; ++channel) ++plain[channel][planes[channel].At(x, y)];
        }
      }
    }
    ChannelHistograms fast{};
    counter.AddTo(fast);
    ASSERT_EQ(fast, plain) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vesparol::zoning
