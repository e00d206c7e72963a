#include "zoning/final/split/profile_segments.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

// At 75 dpi segments up to 2 bins apart are neighbours, and a solid rule is up to 4 bins thick.
constexpr int kUnit = 75;

// Lines of 100 region pixels with the given ink.
SegmentProfile Profile(const std::vector<int>& ink, int linePixels = 100) {
  SegmentProfile profile;
  for (const int count : ink) {
    profile.bins.push_back({linePixels, count, static_cast<double>(count) / linePixels});
    profile.firstInk.push_back(count > 0 ? 0 : linePixels);
    profile.lastInk.push_back(count > 0 ? linePixels - 1 : 0);
  }
  return profile;
}

std::vector<int> Joined(std::vector<std::vector<int>> parts) {
  std::vector<int> joined;
  for (const std::vector<int>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

std::vector<int> Bins(int length, int ink) { return std::vector<int>(length, ink); }

TEST(ProfileSegments, WeakPeaksGoAndTheRestKeepTheirDenseCore) {
  // Two peaks of 1 % ink; a line whose head falls once before its core, and a tail of 2 % ink.
  const SegmentProfile profile = Profile(
      Joined({{1, 1, 1, 0, 0, 1, 1, 1, 0, 0}, {0, 0, 0, 12, 4, 4}, Bins(4, 50), {2, 2, 2, 2}}));
  // The core is the bins of 18 or more ink, [16, 20); the bump of 12 at bin 13 falls to 4, so the
  // core reaches back to the first bin of at least 4 from the margin on.
  EXPECT_EQ(FindProfileSegments(profile, {{0, 3}, {5, 8}, {10, 24}}, kUnit),
            (std::vector<Range>{{13, 20}}));
}

TEST(ProfileSegments, ShortNeighboursJoinOnlyTheSegmentBesideThem) {
  // A line of ten bins, then two short ones each a bin apart: the first short one joins the long
  // line; the second is not compared with the joined line.
  const SegmentProfile profile =
      Profile(Joined({Bins(10, 50), {0}, Bins(2, 50), {0}, Bins(2, 50)}));
  EXPECT_EQ(FindProfileSegments(profile, {{0, 10}, {11, 13}, {14, 16}}, kUnit),
            (std::vector<Range>{{0, 13}, {14, 16}}));
}

TEST(ProfileSegments, GapsThatHoldInkAllAcrossAreClosedOneAfterAnother) {
  // Gaps of 3 % ink between the first three lines, an empty one before the fourth.
  const SegmentProfile profile = Profile(Joined(
      {Bins(5, 50), Bins(3, 3), Bins(4, 50), Bins(2, 3), Bins(4, 50), Bins(4, 0), Bins(4, 50)}));
  EXPECT_EQ(FindProfileSegments(profile, {{0, 5}, {8, 12}, {14, 18}, {22, 26}}, kUnit),
            (std::vector<Range>{{0, 18}, {22, 26}}));
}

TEST(ProfileSegments, AFaintGapIsClosedWhereItsInkEdgesRunSteadily) {
  // Two lines of 10 bins around a gap of 10 whose ink alternates between 1 and 3: too little for
  // a dense gap and no long low run, so only steady ink edges close it, as a picture's would.
  const std::vector<int> ink = Joined({Bins(10, 50), {1, 3, 1, 3, 1, 3, 1, 3, 1, 3}, Bins(10, 50)});
  SegmentProfile steady = Profile(ink);
  for (int b = 10; b < 20; ++b) steady.firstInk[b] = 40 + b % 2;
  EXPECT_EQ(FindProfileSegments(steady, {{0, 10}, {20, 30}}, kUnit), (std::vector<Range>{{0, 30}}));

  // Both edges jump by 5 from each bin to the next, and back.
  SegmentProfile ragged = Profile(ink);
  for (int b = 10; b < 20; ++b) {
    ragged.firstInk[b] = 40 + 5 * (b % 2);
    ragged.lastInk[b] = 60 + 5 * (b % 2);
  }
  EXPECT_EQ(FindProfileSegments(ragged, {{0, 10}, {20, 30}}, kUnit),
            (std::vector<Range>{{0, 10}, {20, 30}}));
}

TEST(ProfileSegments, OverlappingPeaksJoinInPairs) {
  // The joined pair is not compared with the third peak, which it touches; the two stay apart
  // since neither is much shorter and no gap lies between them.
  const SegmentProfile profile = Profile(Bins(20, 50));
  EXPECT_EQ(FindProfileSegments(profile, {{0, 8}, {6, 12}, {12, 20}}, kUnit),
            (std::vector<Range>{{0, 12}, {12, 20}}));
}

std::vector<bool> Cuts(const SegmentProfile& profile, std::vector<Range> segments) {
  return MarkWeakSegments(profile.bins, segments, kUnit).cuts;
}

TEST(SegmentMarks, AGapTwiceItsNeighbourIsCut) {
  // Four lines of 10 bins, gaps 3, 3 and 7.
  const SegmentProfile profile = Profile(Bins(53, 30));
  EXPECT_EQ(Cuts(profile, {{0, 10}, {13, 23}, {26, 36}, {43, 53}}),
            (std::vector<bool>{false, false, true}));
}

TEST(SegmentMarks, APitchThatJumpsByAQuarterIsCut) {
  // Lines of 5 bins at pitches 10, 10 and 13: the gaps 5, 5 and 8 are not wide enough.
  const SegmentProfile profile = Profile(Bins(38, 30));
  EXPECT_EQ(Cuts(profile, {{0, 5}, {10, 15}, {20, 25}, {33, 38}}),
            (std::vector<bool>{false, false, true}));
}

TEST(SegmentMarks, ASolidRuleIsCutOffOnBothSidesOrItsInnerSide) {
  const SegmentProfile middle =
      Profile(Joined({Bins(10, 30), Bins(2, 0), {100}, Bins(2, 0), Bins(10, 30)}));
  std::vector<Range> segments{{0, 10}, {12, 13}, {15, 25}};
  const SegmentMarks marks = MarkWeakSegments(middle.bins, segments, kUnit);
  EXPECT_EQ(marks.solid, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(marks.cuts, (std::vector<bool>{true, true}));

  const SegmentProfile first =
      Profile(Joined({{100}, Bins(2, 0), Bins(10, 30), Bins(2, 0), Bins(10, 30)}));
  EXPECT_EQ(Cuts(first, {{0, 1}, {3, 13}, {15, 25}}), (std::vector<bool>{true, false}));
}

struct SolidCase {
  const char* name;
  std::vector<int> ink;
  int linePixels;
  bool solid;
};

TEST(SegmentMarks, ThinOrShortBandsOfSolidInkAreSolid) {
  const SolidCase cases[] = {
      {"one full bin", {100}, 100, true},
      {"two faint bins, thin enough to be a hairline", {20, 20}, 100, true},
      {"three faint bins", {20, 20, 20}, 100, false},
      {"a bar longer than an inch", Bins(6, 100), 100, true},
      {"a shorter bar with a hole", {50, 50, 25, 50, 50, 50}, 50, false},
      {"a shorter bar without a hole", {50, 50, 50, 50, 50, 25}, 50, true},
      {"a band thicker than three rules", Bins(13, 100), 100, false},
  };
  for (const SolidCase& c : cases) {
    const SegmentProfile profile = Profile(c.ink, c.linePixels);
    std::vector<Range> segments{{0, static_cast<int>(c.ink.size())}};
    EXPECT_EQ(MarkWeakSegments(profile.bins, segments, kUnit).solid, std::vector<bool>{c.solid})
        << c.name;
  }
}

}  // namespace
}  // namespace vesparol::zoning
