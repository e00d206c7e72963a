#include "regiontoolkit/smoothing_radius.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "regiontoolkit/statistics.h"

namespace vesparol::test {
namespace {

// A digit is a value in tenths and '.' is 0.
std::vector<double> Signal(std::string_view digits) {
  std::vector<double> signal;
  for (const char c : digits) signal.push_back(c == '.' ? 0.0 : (c - '0') / 10.0);
  return signal;
}

int Radius(std::string_view digits, int baseRadius) {
  return ChooseSmoothingRadius(Signal(digits), baseRadius, SmoothProfile);
}

TEST(SmoothingRadius, IsTheLargestThatKeepsEvenRuns) {
  EXPECT_EQ(Radius("..5555....5555..", 1), 1);
  EXPECT_EQ(Radius("..5555.5555.5555..", 1), 0) << "1 would join the lines";

  // Two lines of large print, one with a detached sliver: uneven until the sliver is smoothed away.
  const std::string large =
      std::string(21, '5') + std::string(12, '.') + std::string(15, '5') + "....55";
  EXPECT_EQ(Radius("......" + large + "......", 1), 3);
}

}  // namespace
}  // namespace vesparol::test
