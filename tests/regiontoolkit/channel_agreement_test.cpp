/*
 * Checks that ChannelsAgree compares three planes over a half-open range of columns in one row,
 * and that an empty range agrees.
 */
#include "regiontoolkit/channel_agreement.h"

#include <gtest/gtest.h>

namespace vesparol {
namespace {

TEST(ChannelsAgree, OnlyWhereAllThreeChannelsAreEqual) {
  std::array<ByteMap, 3> planes{ByteMap({4, 1}, 9), ByteMap({4, 1}, 9), ByteMap({4, 1}, 9)};
  planes[2].At(3, 0) = 10;
  EXPECT_TRUE(ChannelsAgree(planes, 0, {0, 3}));
  EXPECT_FALSE(ChannelsAgree(planes, 0, {2, 4}));
  EXPECT_TRUE(ChannelsAgree(planes, 0, {3, 3}));
}

}  // namespace
}  // namespace vesparol
