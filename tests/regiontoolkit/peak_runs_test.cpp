/*
 * Checks the search for runs around the maxima of a signal, with short signals written as digits
 * and runs given as half-open index ranges.
 */
#include "regiontoolkit/peak_runs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vesparol::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A digit is a value in tenths and '.' is 0.
std::vector<double> Signal(std::string_view digits) {
  std::vector<double> signal;
  for (const char c : digits) signal.push_back(c == '.' ? 0.0 : (c - '0') / 10.0);
  return signal;
}

std::vector<Range> Runs(std::string_view text, bool mayOverlap = true) {
  return FindPeakRuns(Signal(text), {{0, static_cast<int>(text.size())}, 0.2, 2, mayOverlap});
}

TEST(PeakRuns, GrowAroundMaxima) {
  // In ".23832." the top 0.8 puts the cut at 0.28, so 0.3 belongs to the run and 0.2 does not. In
  // ".4393." the run from 0.4 meets 0.9, and the cut of 0.315 then shuts out the last 0.3.
  const struct {
    const char* what;
    const char* signal;
    std::vector<Range> runs;
  } cases[] = {
      {"plateaus, also at the ends", "55..555..55", {{0, 2}, {4, 7}, {9, 11}}},
      {"flanks down to 35%", ".23832.", {{2, 5}}},
      {"too low, too narrow", ".111..9..", {}},
      {"a higher top raises the cut", ".4393.", {{1, 4}}},
      {"a falling foot is no peak", ".99222221", {{1, 3}}},
      {"growth stops at what is taken", ".99233.", {{1, 3}, {3, 6}}},
      {"a last maximum is not taken", ".59233.", {{1, 3}, {2, 5}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(c.signal), c.runs) << c.what;
  // With overlap the second run takes in the 0.9 at index 2, which the first run holds too.
  // Without it, growth stops at index 3.
  EXPECT_THAT(Runs(".59233.", false), ElementsAre(Range{1, 3}, Range{3, 6}));
}

TEST(PeakRuns, KeepToARangeClippedToTheSignal) {
  const std::vector<double> signal = Signal("..55..55..");
  EXPECT_THAT(FindPeakRuns(signal, {.range = {5, 99}, .minLevel = 0.1, .minWidth = 1}),
              ElementsAre(Range{6, 8}));
  EXPECT_THAT(FindPeakRuns(signal, {.range = {-3, 4}, .minLevel = 0.1, .minWidth = 1}),
              ElementsAre(Range{2, 4}));
  EXPECT_THAT(FindPeakRuns(signal, {.range = {4, 2}, .minLevel = 0.1, .minWidth = 1}), IsEmpty());
}

}  // namespace
}  // namespace vesparol::test
