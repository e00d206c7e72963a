/*
 * Tests how the edge search chooses the directions in which to look for lines.
 * OutlineEdgesOnContent keeps the boundary pixels of edges that lie on content, and
 * FindEdgeSkewCandidates lets pairs of pixels vote for angles. TakeSkewPeaks draws peaks from the
 * histogram in descending order, and TrimSkewCandidates cuts the list where the votes drop
 * sharply. The outline is also compared with a plain version that visits each pixel and its four
 * neighbours.
 */
#include "imagelib/finders/photo/edges/skew_candidates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "support/drawn_map.h"
#include "support/noise.h"

namespace vesparol::imagelib {
namespace {

using test::Draw;
using testing::ElementsAre;
using testing::FieldsAre;

TEST(SkewCandidates, OnlyTheBoundariesOfEdgesOnContentVote) {
  const LabelMap edges = Draw({"###..#.#",  //
                               "###....#",  //
                               "###..###"});
  const LabelMap content = Draw({"#######.",  //
                                 "#######.",  //
                                 "#######."});
  // The edge in the last column is off the content and drops out, which turns its left neighbour
  // in the bottom row into a boundary. The lone pixel in the top row has no foreground beside it
  // and does not count. Nor does the left side of the block, since the map's border is not
  // background.
  EXPECT_THAT(test::Rows(OutlineEdgesOnContent(content, edges)),
              ElementsAre("..#.....",  //
                          "..#.....",  //
                          "..#..##."));
}

// Pixel by pixel: on both maps, with foreground and other pixels among its four neighbours.
LabelMap OutlinePlainly(const LabelMap& content, const LabelMap& edges) {
  const auto onBoth = [&](int x, int y) {
    // The labels are combined bit by bit before the comparison. An edge pixel with another label
    // therefore counts as well if it shares exactly the foreground bits with the content, which
    // matters because the test below draws edge labels from 0 to 255.
    return (content.At(x, y) & edges.At(x, y)) == kLabelForeground;
  };
  LabelMap boundaries(edges.Extent());
  for (int y = 0; y < edges.Height(); ++y) {
    for (int x = 0; x < edges.Width(); ++x) {
      int inside = 0;
      int outside = 0;
      for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        const int nx = x + dx;
        const int ny = y + dy;
        // A neighbour beyond the border counts neither as inside nor as outside.
        if (nx < 0 || nx >= edges.Width() || ny < 0 || ny >= edges.Height()) continue;
        (onBoth(nx, ny) ? inside : outside) += 1;
      }
      if (onBoth(x, y) && inside > 0 && outside > 0) boundaries.At(x, y) = kLabelForeground;
    }
  }
  return boundaries;
}

TEST(SkewCandidates, TheBoundariesAreThoseFoundPixelByPixel) {
  // Rows shorter and longer than a word, with other labels beside foreground and background.
  test::Noise noise(3);
  for (const Size size : {Size{1, 1}, Size{7, 5}, Size{8, 3}, Size{45, 29}, Size{70, 2}}) {
    LabelMap content(size);
    LabelMap edges(size);
    for (Label& pixel : content.Bytes())
      pixel = noise.Chance(80) ? kLabelForeground : kLabelCurrent;
    for (Label& pixel : edges.Bytes()) {
      pixel = noise.Chance(40) ? kLabelForeground : noise.Between(0, 255);
    }
    EXPECT_EQ(OutlineEdgesOnContent(content, edges), OutlinePlainly(content, edges))
        << size.width << " x " << size.height;
  }
}

// A peak takes at most two bins on either side, and only while the counts fall. The peak at 180
// thus leaves 177 and 183 behind, and the one at 200 leaves 198 and 202, where the counts rise
// again. Bin 360 does not take bin 0 with it, so the histogram does not wrap around. Once it is
// used up, the remaining peaks are bin 0 with no votes.
TEST(SkewCandidates, APeakTakesItsFallingFlanksWithIt) {
  AngleHistogram votes{};
  std::ranges::copy(std::vector{10, 20, 50, 90, 60, 30, 5}, votes.begin() + 177);
  std::ranges::copy(std::vector{41, 40, 80, 42, 43}, votes.begin() + 198);
  std::ranges::copy(std::vector{70, 70}, votes.begin() + 359);
  votes[0] = 65;

  std::vector<SkewCandidate> peaks = TakeSkewPeaks(votes);
  ASSERT_EQ(peaks.size(), 12u);
  peaks.resize(10);
  const auto peak = [](int bin, int count) { return FieldsAre(AngleOfBin(bin), count); };
  EXPECT_THAT(peaks,
              ElementsAre(peak(180, 90), peak(200, 80), peak(359, 70), peak(360, 70), peak(0, 65),
                          peak(202, 43), peak(198, 41), peak(177, 10), peak(183, 5), peak(0, 0)));
}

// Each count is compared with the one before it: 40 after 100 and 16 after 40 are both two fifths
// and stay, while 10 after 90 ends the list. The first candidate is kept even if it has no votes.
TEST(SkewCandidates, TheListEndsAtTheFirstSignificantDrop) {
  const struct {
    std::vector<int> votes;
    int kept;
  } cases[] = {
      {{100, 30, 25}, 1},
      {{100, 90, 10, 9}, 2},
      {{100, 40, 16}, 3},              // Two fifths is just enough.
      {{100, 70, 35, 33, 30}, 2},      // A cliff, down to 35% of the first.
      {{100, 45, 30, 30, 30}, 5},      // The first cliff decides, and it is not deep enough.
      {{100, 80, 60, 40, 30, 20}, 6},  // A slope.
      {{0, 0, 0}, 1},
  };
  for (const auto& each : cases) {
    std::vector<SkewCandidate> candidates;
    for (const int votes : each.votes) candidates.push_back({.votes = votes});
    TrimSkewCandidates(candidates);
    EXPECT_EQ(std::ssize(candidates), each.kept) << testing::PrintToString(each.votes);
  }
}

// Under twenty pixels there is no vote, and the answer is an angle of exactly 0. With enough
// pixels the vote is held, and the diagonal falls into the last bin.
TEST(SkewCandidates, TooFewPixelsMeanUprightAndTooCloseOnesTheFirstBin) {
  const auto strongest = [](int pixels, int dpi) {
    LabelMap diagonal({pixels, pixels});
    for (int i = 0; i < pixels; ++i) diagonal.At(i, i) = kLabelForeground;
    return FindEdgeSkewCandidates(diagonal, {dpi, dpi}).candidates.front();
  };
  // The pairs at least 5 steps apart: 15 + 14 + ... + 1.
  EXPECT_THAT(strongest(20, 75), FieldsAre(AngleOfBin(360), 120));
  EXPECT_THAT(strongest(19, 75), FieldsAre(0.0, 0));
  // No pair is 40 steps apart, so no bin has a vote, and the first is the highest.
  EXPECT_THAT(strongest(20, 300), FieldsAre(AngleOfBin(0), 0));
}

// In a full row each pair of samples votes for the same angle, and at 1 dpi no pair is too close.
// The votes of the best bin therefore reveal the number of samples n as n (n - 1) / 2: 1000
// samples give 499500 votes. Below a thousand pixels none is left out, and the sample grows in
// steps with the pixel count.
TEST(SkewCandidates, ManyPixelsAreSampled) {
  const struct {
    int pixels;
    int points;
  } cases[] = {{999, 999}, {24999, 1000}, {25000, 1500}, {100000, 2000}};
  for (const auto& each : cases) {
    const LabelMap row({each.pixels, 1}, kLabelForeground);
    EXPECT_EQ(FindEdgeSkewCandidates(row, {1, 1}).candidates.front().votes,
              each.points * (each.points - 1) / 2);
  }
}

}  // namespace
}  // namespace vesparol::imagelib
