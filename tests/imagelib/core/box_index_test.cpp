/*
 * Moves, removes and restores boxes at random in a BoxIndex and in a plain list, and after each
 * change expects the same items from both, in ascending order.
 */
#include "imagelib/core/box_index.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

TEST(BoxIndex, AgreesWithTestingEveryBoxWhileBoxesMoveAndGo) {
  test::Noise noise(1);
  const auto anyBox = [&](int spread) {
    const Point corner{noise.Between(-spread, spread), noise.Between(-spread, spread)};
    return Translated({0, noise.Between(0, 60), 0, noise.Between(0, 60)}, corner);
  };
  std::vector<Box> start(200);
  // Later boxes spread to 250, so they also land outside the area that the index was built over.
  for (Box& box : start) box = anyBox(150);
  BoxIndex index(start);
  std::vector<std::optional<Box>> boxes(start.begin(), start.end());

  for (int round = 0; round < 500; ++round) {
    const int item = noise.Between(0, 199);
    if (noise.Chance(20)) {
      boxes[item].reset();
      index.Remove(item);
    } else {
      // The item may have been removed in an earlier round; Replace must then bring it back.
      index.Replace(item, boxes[item].emplace(anyBox(250)));
    }
    const Box search = anyBox(250);
    std::vector<int> expected;
    for (int i = 0; i < std::ssize(boxes); ++i) {
      if (boxes[i] && BoxesMeet(*boxes[i], search)) expected.push_back(i);
    }
    ASSERT_EQ(index.Meeting(search), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace vesparol::imagelib
