/*
 * Feeds short handmade line profiles to the three edge finders and checks the inset that each
 * returns. An inset counts lines from the start of the profile, and 0 stands for no edge found.
 */
#include "control/refine/edge_search.h"

#include <gtest/gtest.h>

namespace vesparol {
namespace {

// The last entry given goes on to the end.
LineProfile Continued(LineProfile start, int length) {
  // The profile needs at least one entry, since back() of an empty one is undefined.
  const int last = start.back();
  start.resize(length, last);
  return start;
}

EdgeProfiles Profiles(int length, const LineProfile& mean, const LineProfile& laplace,
                      const LineProfile& strongEdges = {0}) {
  return {Continued(mean, length), Continued(laplace, length), Continued(strongEdges, length)};
}

TEST(EdgeSearch, ARectangleEndsAtTheFirstSharpRiseBeforeAnyContent) {
  // A Laplace value of 31 with a rise of 16 in the mean is just enough; 30 or 15 is not. Entry 3
  // lies within the first quarter of 16 lines but not of 15. A strong edge count of 2 passes as
  // dust and 3 ends the search, though the 9 on the very first line does not.
  const struct {
    const char* what;
    EdgeProfiles profiles;
    int inset;
  } cases[] = {
      {"just enough", Profiles(16, {0, 0, 0, 16}, {0, 0, 0, 31, 0}), 4},
      {"too soft", Profiles(16, {0, 0, 0, 16}, {30}), 0},
      {"too low", Profiles(16, {0, 0, 0, 15}, {0, 0, 0, 31, 0}), 0},
      {"falling", Profiles(16, {99, 99, 99, 0}, {99}), 0},
      {"past the quarter", Profiles(15, {0, 0, 0, 16}, {0, 0, 0, 31, 0}), 0},
      {"after dust", Profiles(16, {0, 0, 0, 16}, {0, 0, 0, 31, 0}, {9, 2, 2, 9}), 4},
      {"after content", Profiles(16, {0, 0, 0, 16}, {0, 0, 0, 31, 0}, {0, 2, 3, 0}), 0},
  };
  for (const auto& [what, profiles, inset] : cases)
    EXPECT_EQ(FindRectEdge(profiles), inset) << what;
}

// The profiles end at 110, which makes the contrast 100 and the percentages levels.
TEST(EdgeSearch, APhotoBeginsWhereItsFirstSteepStepsEnd) {
  // Single levels decide: a third entry of 67 instead of 66 moves the end from 1 to 2, and a
  // fourth of 92 instead of 91 moves it from 1 to 3. An even slope of 25 a line is no edge.
  const struct {
    LineProfile start;
    int inset;
  } cases[] = {
      {{0, 0, 36, 66, 91}, 2},  // The pair 0, 36 is not steep, so the edge starts with 36.
      {{0, 36, 66, 91}, 1},    {{0, 36, 67, 92}, 2}, {{0, 36, 66, 92}, 3},
      {{0, 35, 51, 81}, 2},    {{0, 35, 51, 82}, 3}, {{0, 25, 50, 75, 100}, 0},
      {{0, 0, 0, 110}, 3},
  };
  for (auto [profile, inset] : cases) {
    profile.resize(100, 110);
    EXPECT_EQ(FindPhotoEdge(profile), inset)
        << testing::PrintToString(LineProfile(profile.begin(), profile.begin() + 4));
  }
}

TEST(EdgeSearch, AFaintPhotoNeedsOnlyAFaintStepButNoneIsTakenFromInsideIt) {
  EXPECT_EQ(FindPhotoEdge(Continued({0, 0, 20, 20, 20, 20, 40}, 100)), 2);
  EXPECT_EQ(FindPhotoEdge(Continued({90, 90, 90, 90, 90, 150}, 60)), 0);
  EXPECT_EQ(FindPhotoEdge(Continued({0, 0, 0, 0, 0, 110}, 15)), 0);
  EXPECT_EQ(FindPhotoEdge(Continued({-1}, 100)), 0);
}

TEST(EdgeSearch, ASlotTakesALaterEdgeOnlyWhenItIsClearlySharper) {
  // A later edge must beat the earlier one by more than a quarter: against 40, 50 fails and 51
  // wins. Past the expected 4 lines a value loses weight towards the middle at 10, so entry 7,
  // half way, scores 81 / 2 = 40.
  const struct {
    const char* what;
    EdgeProfiles profiles;
    int inset;
    int score;
  } cases[] = {
      {"a quarter sharper", Profiles(20, {0}, {0, 40, 0, 50, 0}), 2, 40},
      {"more than that", Profiles(20, {0}, {0, 40, 0, 51, 0}), 4, 51},
      {"half way to the middle", Profiles(20, {0}, {0, 0, 0, 0, 0, 0, 0, 81, 0}), 8, 40},
      {"falling", Profiles(20, {9, 9, 9, 9, 9, 8}, {0, 40, 0, 99, 0}), 2, 40},
      {"after content", Profiles(20, {0}, {0, 40, 0, 99, 0}, {2, 0, 3, 0}), 2, 40},
      {"shortest", Profiles(4, {0}, {99}), 2, 99},
      {"too short", Profiles(3, {0}, {99}), 0, 0},
  };
  for (const auto& [what, profiles, inset, score] : cases) {
    const SlotEdge edge = FindSlotEdge(profiles, 4);
    EXPECT_EQ(edge.inset, inset) << what;
    EXPECT_EQ(edge.score, score) << what;
  }
}

}  // namespace
}  // namespace vesparol
