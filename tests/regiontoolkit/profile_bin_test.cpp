/*
 * Checks that counts are summed in 64 bits: two bins of INT_MAX would overflow an int. A stretch
 * may be part of the bins or empty, which sums to 0.
 */
#include "regiontoolkit/profile_bin.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <span>
#include <vector>

namespace vesparol::test {
namespace {

TEST(ProfileBin, SumsCountOverAStretchWithoutOverflow) {
  const std::vector<ProfileBin> bins = {{.shapeCount = INT_MAX, .darkCount = 3},
                                        {.shapeCount = INT_MAX, .darkCount = INT_MAX}};
  EXPECT_EQ(SumShapeCounts(bins), 2 * std::int64_t{INT_MAX});
  EXPECT_EQ(SumDarkCounts(bins), std::int64_t{INT_MAX} + 3);
  EXPECT_EQ(SumDarkCounts(std::span(bins).first(1)), 3);
  EXPECT_EQ(SumShapeCounts({}), 0);
}

}  // namespace
}  // namespace vesparol::test
