#include "zoning/core/centroid_near_tally.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "support/noise.h"
#include "zoning/core/angle_bins.h"

namespace vesparol::zoning {
namespace {

NearPairRule RandomRule(test::Noise& noise) {
  const int unit = noise.Between(0, 12);
  const int first = noise.Between(0, 360);
  const int last = first + noise.Between(0, 4);
  std::array<BinBand, 4> bands;
  for (int band = 0; band < 4; ++band) bands[band] = {first - (2 << band), last + (2 << band)};
  return {.nearest = unit, .near = 2 * unit, .mid = 3 * unit, .far = 4 * unit, .bands = bands};
}

// Spans from zero to past the far class, many on and beside the halves where a class ends, and
// bins on and beside each band's ends; runs of every length up to a few groups, so that whole
// groups and short ends both come up. The counts are those of the plain form, pair by pair.
TEST(NearPairTally, CountsEveryRunAsThePlainFormDoes) {
  test::Noise noise(37);
  for (int trial = 0; trial < 2000; ++trial) {
    const NearPairRule rule = RandomRule(noise);
    const RealPoint from{noise.Between(-400, 400) / 4.0, noise.Between(-400, 400) / 4.0};
    const int limits[] = {rule.nearest, rule.near, rule.mid, rule.far};
    const auto span = [&] {
      const double sign = noise.Chance(50) ? 1 : -1;
      if (noise.Chance(50)) return sign * noise.Between(0, 4 * rule.far + 8) / 4.0;
      const double half = limits[noise.Between(0, 3)] + 0.5;
      return sign * (noise.Chance(50) ? half : std::nextafter(half, noise.Chance(50) ? 0.0 : 1e9));
    };
    const auto bin = [&] {
      if (noise.Chance(50)) return noise.Between(0, 2 * kLevelPairBin);
      const BinBand& band = rule.bands[noise.Between(0, 3)];
      return (noise.Chance(50) ? band.low : band.high) + noise.Between(-1, 1);
    };
    const int count = noise.Between(0, 19);
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<std::int16_t> bins;
    // Counts carried in from earlier runs, which the run adds to.
    const NearPairCounts carried{
        .nearPairs = 3, .horizontal = 1, .inHorizontal = 4, .vertical = 2, .inVertical = 5};
    NearPairCounts expected = carried;
    for (int k = 0; k < count; ++k) {
      xs.push_back(from.x + span());
      ys.push_back(from.y + span());
      bins.push_back(static_cast<std::int16_t>(std::max(0, bin())));
      TallyNearPair(
          rule, RoundNearSpan(xs.back() - from.x), RoundNearSpan(ys.back() - from.y),
          [&] { return int{bins.back()}; }, expected);
    }
    NearPairCounts counts = carried;
    TallyNearPairs(rule, from, xs.data(), ys.data(), bins.data(), count, counts);
    ASSERT_EQ(counts, expected) << trial;
  }
}

}  // namespace
}  // namespace vesparol::zoning
