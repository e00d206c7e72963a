#include "zoning/final/colour/colour_rules.h"

#include <gtest/gtest.h>

#include "zoning/support/random_planes.h"

namespace vesparol::zoning {
namespace {

// Runs of gray pixels are counted once for all three channels; the sums must be those of counting
// each channel of each pixel.
TEST(ChannelCounter, CountsAsEachPixelByItself) {
  ChannelCounter counter;
  ChannelHistograms plain{};
  test::ForRandomRuns(
      5,
      [&](const std::array<ByteMap, 3>& planes, int y, Range run) {
        counter.AddRun(planes, y, run);
        for (int x = run.start; x < run.end; ++x) {
          for (int channel = 0; channel < 3; ++channel) ++plain[channel][planes[channel].At(x, y)];
        }
      },
      [&](int trial) {
        ChannelHistograms fast{};
        counter.AddTo(fast);
        ASSERT_EQ(fast, plain) << "trial " << trial;
      });
}

}  // namespace
}  // namespace vesparol::zoning
