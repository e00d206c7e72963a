#include "zoning/classify/histograms/histogram_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "regiontoolkit/outline.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

using enum RegionClass;

constexpr Size kPage{200, 150};

// White paper at 75 dpi, in three gray levels: below 128, 128 to 191, 192 to 239, and the paper
// level 0 from 240 up.
ZoningState Page(int bitsPerPixel = kGrayBitsPerPixel) {
  ZoningState state;
  state.m_bitsPerPixel = bitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  if (bitsPerPixel == kColourBitsPerPixel) {
    for (ByteMap& plane : state.m_planes) plane = ByteMap(kPage, 255);
  }
  state.m_levelCount = 3;
  state.m_levelThresholds = {128, 192, 240};
  return state;
}

// A region whose runs and histograms the pass builds itself.
RegionRecord& AddRegion(ZoningState& state, const Box& box, int level = 0) {
  RegionRecord& region = state.m_regions.emplace_back();
  region.m_outline = BoxOutline(box);
  region.m_box = box;
  region.m_area = box.Area();
  region.m_level = level;
  region.m_textSize = kNoTextSize;
  return region;
}

// Scores from votes: the four minor voting classes (CARTOON, TABLE, GRAPH, BUSINESSGRAPHIC) have
// equal votes in every case here; HANDWRITING, BACKGROUND and EQUATION get none.
std::array<double, kClassCount> VoteShares(double junk, double text, double photo, double drawing,
                                           double minor) {
  const double total = junk + text + photo + drawing + 4 * minor;
  std::array<double, kClassCount> shares{};
  shares[static_cast<int>(JUNK)] = junk / total;
  shares[static_cast<int>(TEXT)] = text / total;
  shares[static_cast<int>(PHOTO)] = photo / total;
  shares[static_cast<int>(DRAWING)] = drawing / total;
  for (const RegionClass type : {CARTOON, TABLE, GRAPH, BUSINESSGRAPHIC}) {
    shares[static_cast<int>(type)] = minor / total;
  }
  return shares;
}

void ExpectScores(const RegionRecord& region, const std::array<double, kClassCount>& expected) {
  for (int k = 0; k < kClassCount; ++k) {
    EXPECT_NEAR(region.m_scores.byClass[k], expected[k], 1e-12) << "class " << k;
  }
}

constexpr Box kBlock{50, 90, 40, 80};  // 1,600 pixels, 0.28 square inch.

// One gray value on its own level: a single narrow peak holding every pixel, one gray value in
// use and nothing off the level. DRAWING gets 6 votes, the seven others 1 each.
TEST(ScoreRegionHistograms, OneNarrowPeakVotesForDrawing) {
  ZoningState state = Page();
  Paint(state, kBlock, {.gray = 250});
  RegionRecord& region = AddRegion(state, kBlock);
  region.m_colour = true;
  region.m_colourCode = 2;
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  const RegionRecord& scored = state.m_regions[0];
  ExpectScores(scored, VoteShares(1, 1, 1, 6, 1));
  EXPECT_EQ(scored.m_subType, 1);
  EXPECT_TRUE(scored.m_colour);
  EXPECT_EQ(scored.m_colourCode, 2);
}

// Three gray bands of about a third each: three valid peaks far apart, which together hold every
// pixel, so the votes are those of one peak and the sub-type is 0. Two thirds lie off the paper
// level, too few for the off-level votes.
TEST(ScoreRegionHistograms, ThreeGrayPeaksGiveSubTypeZero) {
  ZoningState state = Page();
  Paint(state, {50, 64, 40, 80}, {.gray = 50});
  Paint(state, {64, 77, 40, 80}, {.gray = 150});
  Paint(state, {77, 90, 40, 80}, {.gray = 250});
  AddRegion(state, kBlock);
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  ExpectScores(state.m_regions[0], VoteShares(1, 1, 1, 6, 1));
  EXPECT_EQ(state.m_regions[0].m_subType, 0);
}

// Every gray value ten times over 64 x 40 pixels: no peak, every bin occupied (R(10.24) = 10),
// and 15 in 16 pixels off the paper level. The photo lean gives PHOTO 2 + 1 + 1 + 2 and the
// others 1; the gray values PHOTO 2 + 4 and the others 1; the off-level pixels (0.9375) JUNK,
// PHOTO and DRAWING 2 each. PHOTO 14, JUNK and DRAWING 4, the other five 2: 32 votes.
TEST(ScoreRegionHistograms, AFlatHistogramVotesForPhoto) {
  ZoningState state = Page();
  const Box box{20, 84, 30, 70};
  for (int y = box.y0; y < box.y1; ++y) {
    for (int x = box.x0; x < box.x1; ++x) {
      state.m_gray.At(x, y) = static_cast<std::uint8_t>(((y - box.y0) * 64 + x - box.x0) % 256);
    }
  }
  AddRegion(state, box);
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  ExpectScores(state.m_regions[0], VoteShares(4, 2, 14, 4, 2));
  EXPECT_EQ(state.m_regions[0].m_subType, 1);
}

// Red (gray 100) and blue (gray 60) halves on the darkest level. Gray: two peaks of one half
// each, DRAWING 6 and the others 1. Colour: every difference histogram has two spikes 160
// apart, a deviation of 80, so the region is coloured; their peaks hold everything in two bins
// of 511 (a = 4, b = 0): DRAWING 5 more, PHOTO and the others 1. DRAWING leads on a small region
// and the texture gives all 5 votes: DRAWING 5 more, PHOTO 0. DRAWING 16, the other seven 2.
TEST(ScoreRegionHistograms, FlatColourVotesForDrawing) {
  ZoningState state = Page(kColourBitsPerPixel);
  Paint(state, {50, 70, 40, 80}, {200, 40, 40, 100});
  Paint(state, {70, 90, 40, 80}, {40, 40, 200, 60});
  AddRegion(state, kBlock, 1);
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  const RegionRecord& scored = state.m_regions[0];
  ExpectScores(scored, VoteShares(2, 2, 2, 16, 2));
  EXPECT_TRUE(scored.m_colour);
  EXPECT_EQ(scored.m_colourCode, 1);
  EXPECT_EQ(scored.m_subType, 1);
}

// A single colour has no spread in its channel differences: the region is gray and gets no
// colour votes, but its colour is decided.
TEST(ScoreRegionHistograms, OneFlatColourIsDecidedGray) {
  ZoningState state = Page(kColourBitsPerPixel);
  Paint(state, kBlock, {200, 40, 40, 100});
  RegionRecord& region = AddRegion(state, kBlock, 1);
  region.m_colour = true;
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  EXPECT_FALSE(state.m_regions[0].m_colour);
  EXPECT_EQ(state.m_regions[0].m_colourCode, 1);
}

// Text-born and level regions are not this pass's to judge, nor is one long line of 0.1-inch
// text, nor a small line of large text whose histogram is one peak; none of them changes.
TEST(ScoreRegionHistograms, LeavesTextAndLevelsAlone) {
  ZoningState state = Page();
  Paint(state, kBlock, {.gray = 250});
  AddRegion(state, kBlock).m_fromText = true;
  AddRegion(state, kBlock).m_isBackgroundLevel = true;
  RegionRecord& line = AddRegion(state, {20, 120, 10, 20});
  line.m_partCount = 1;
  line.m_textSize = 10;
  RegionRecord& small = AddRegion(state, {50, 90, 40, 50});
  small.m_partCount = 1;
  small.m_textSize = 20;
  small.m_scores[TEXT] = 0.5;
  small.m_scores[PHOTO] = 0.1;
  small.m_scores[DRAWING] = 0.1;
  const std::vector<RegionRecord> before = state.m_regions;
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(state.m_regions[i].m_scores.byClass, before[i].m_scores.byClass) << i;
    EXPECT_EQ(state.m_regions[i].m_subType, 0) << i;
  }
  // The small line's peak was looked at: its histogram now exists.
  EXPECT_TRUE(state.m_regions[3].HasHistograms());
}

// Without a histogram the increments are even: 1/11 in every class.
TEST(ScoreRegionHistograms, ARegionWithoutHistogramGetsEvenIncrements) {
  ZoningState state = Page();
  RegionRecord& region = AddRegion(state, kBlock);
  region.m_outline.resize(3);
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  std::array<double, kClassCount> even;
  even.fill(1.0 / 11);
  ExpectScores(state.m_regions[0], even);
}

// An outline below the page cannot be scan-converted: the pass fails there, after scoring the
// region before it.
TEST(ScoreRegionHistograms, AFailedBuildStopsThePass) {
  ZoningState state = Page();
  AddRegion(state, kBlock);
  AddRegion(state, {10, 20, 400, 410});
  AddRegion(state, kBlock);
  EXPECT_EQ(ScoreRegionHistograms(state), ZS_FAILED);
  EXPECT_GT(state.m_regions[0].m_scores[DRAWING], 0);
  EXPECT_EQ(state.m_regions[2].m_scores[DRAWING], 0);
}

TEST(ScoreRegionHistograms, DoesNothingWithoutAnImage) {
  ZoningState state = Page();
  state.m_bitsPerPixel = 0;
  AddRegion(state, kBlock);
  ASSERT_EQ(ScoreRegionHistograms(state), ZS_OK);
  EXPECT_FALSE(state.m_regions[0].HasHistograms());
  EXPECT_EQ(state.m_regions[0].m_scores[JUNK], 0);
}

}  // namespace
}  // namespace vesparol::zoning
