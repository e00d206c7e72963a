#include "zoning/final/text/column_chaining.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "regiontoolkit/skew_frame.h"
#include "zoning/final/text/grouping_fixture.h"

namespace vesparol::zoning {
namespace {

using test::AddRegion;
using test::AddText;
using test::GroupingPage;
using test::Marked;
using ::testing::IsSupersetOf;

std::vector<int> Chained(const ZoningState& state, int seed) {
  std::vector<bool> group(state.m_regions.size(), false);
  const bool found = ChainTextColumn(state, seed, group);
  EXPECT_EQ(found, !Marked(group).empty());
  return Marked(group);
}

// At 75 dpi text of size 10 stands 7.5 pixels high, and the line margin is 2 pixels, so the gap
// measured between two blocks is their blank plus 4. Between single lines it must stay below 2.46
// heights, 18.45: a blank of 14 passes and 15 does not. A block of three lines over 30 rows has a
// pitch of 7.5 + (30 - 4 - 22.5) / 2 = 9.25, and the blank with one line of text must stay below
// 1.27 pitches, 11.7475: only abutting blocks pass.
TEST(ChainTextColumn, TakesTheNextBlockWhenItsGapFitsTheLinesAndPitch) {
  struct Case {
    const char* name;
    int seedLines;
    int blank;
    bool chained;
  };
  const Case cases[] = {{"single lines, blank 14", 1, 14, true},
                        {"single lines, blank 15", 1, 15, false},
                        {"three lines, abutting", 3, 0, true},
                        {"three lines, blank 1", 3, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 10, 40}, 10, c.seedLines);
    const int next = AddText(state, {20, 120, 40 + c.blank, 50 + c.blank}, 10);
    EXPECT_EQ(Chained(state, seed), (c.chained ? std::vector<int>{next} : std::vector<int>{}));
  }
}

// Without a measured size there is no spacing test: each round takes the nearest aligned text on
// each side, until a picture blocks the side above.
TEST(ChainTextColumn, AnUnmeasuredSeedTakesItsColumnUpToAPicture) {
  ZoningState state = GroupingPage();
  AddText(state, {20, 120, 5, 15}, 10);
  AddRegion(state, {20, 120, 20, 30}, RegionClass::PHOTO, 0);
  const int seed = AddText(state, {20, 120, 40, 50}, kNoTextSize);
  const int below = AddText(state, {20, 120, 90, 100}, 10);
  const int bottom = AddText(state, {20, 120, 150, 160}, 12);
  EXPECT_EQ(Chained(state, seed), (std::vector<int>{below, bottom}));
}

// Over 0.666667 of both blocks' extents along the lines must be shared, the skews may differ by
// half a degree, and the larger size may exceed the smaller by 0.444444 of it.
TEST(ChainTextColumn, OnlyAlignedSiblingsOfLikeSkewAndSizeQualify) {
  struct Case {
    const char* name;
    Box box;
    int textSize;
    int parent;
    int orientation;
    double skew;
    bool chained;
  };
  const Case cases[] = {
      {"aligned", {20, 120, 45, 55}, 20, 0, 0, 0, true},
      {"0.8 of the seed's width", {30, 110, 45, 55}, 20, 0, 0, 0, true},
      {"0.6 of the seed's width", {40, 100, 45, 55}, 20, 0, 0, 0, false},
      {"wider, 0.59 of its own width shared", {0, 170, 45, 55}, 20, 0, 0, 0, false},
      {"half outside", {70, 170, 45, 55}, 20, 0, 0, 0, false},
      {"size 30 against 20", {20, 120, 45, 55}, 30, 0, 0, 0, false},
      {"its own root", {20, 120, 45, 55}, 20, kNone, 0, 0, false},
      {"lines running down", {20, 120, 45, 55}, 20, 0, 90, 0, false},
      {"half a degree off", {20, 120, 45, 55}, 20, 0, 0, 0.008726646259972222, true},
      {"over half a degree off", {20, 120, 45, 55}, 20, 0, 0, 0.0088, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 30, 40}, 20);
    const int sibling = AddText(state, c.box, c.textSize, 1, c.parent);
    state.m_regions[sibling].m_orientation = c.orientation;
    state.m_regions[sibling].m_skew = c.skew;
    EXPECT_EQ(Chained(state, seed), (c.chained ? std::vector<int>{sibling} : std::vector<int>{}));
  }
}

// Each side is decided by its nearest aligned sibling, by box centre: a nearer block of another
// size closes the side to a fitting one beyond it, a block of like size wins a tie with it, and a
// block centred on the seed's own height lies on neither side. Text of size 20 stands 15 pixels
// high, so the blank of 20 to the block at rows 60 to 70 would fit on its own.
TEST(ChainTextColumn, TheNearestAlignedSiblingDecidesASide) {
  struct Sibling {
    Box box;
    int textSize;
  };
  struct Case {
    const char* name;
    std::vector<Sibling> siblings;
    std::vector<int> chained;
  };
  const Case cases[] = {
      {"a nearer block of another size", {{{20, 120, 45, 55}, 30}, {{20, 120, 60, 70}, 20}}, {}},
      {"a tie at the same distance", {{{20, 120, 45, 55}, 30}, {{20, 120, 45, 55}, 20}}, {3}},
      {"centred on the seed's height", {{{20, 120, 25, 45}, 20}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = GroupingPage();
    const int seed = AddText(state, {20, 120, 30, 40}, 20);
    for (const Sibling& sibling : c.siblings) AddText(state, sibling.box, sibling.textSize);
    EXPECT_EQ(Chained(state, seed), c.chained);
  }
}

// For lines running down the page the column runs across the page: the blocks stack in x.
TEST(ChainTextColumn, VerticalTextChainsSideBySide) {
  ZoningState state = GroupingPage();
  const int seed = AddText(state, {20, 30, 20, 120}, 10);
  const int right = AddText(state, {40, 50, 20, 120}, 10);
  const int below = AddText(state, {20, 30, 125, 135}, 10);
  for (const int j : {seed, right, below}) state.m_regions[j].m_orientation = 90;
  EXPECT_EQ(Chained(state, seed), std::vector<int>{right});
}

// Bounds kept from seed to seed give what bounding afresh for each seed gives, on pages of
// blocks at a few skews within half a degree of each other, so that seeds of either skew take
// siblings of the other; after a block is appended, kept as they are; and after an outline
// moves, from new bounds.
TEST(ChainTextColumn, KeptBoundsChainAsFreshOnes) {
  const double skews[] = {0, 0.004, -0.004, 0.0087};
  std::mt19937 random(7);
  int chainedSeeds = 0;
  for (int page = 0; page < 60; ++page) {
    SCOPED_TRACE(page);
    ZoningState state = GroupingPage();
    const int blocks = std::uniform_int_distribution<int>(2, 14)(random);
    for (int b = 0; b < blocks; ++b) {
      const int x0 = std::uniform_int_distribution<int>(0, 60)(random);
      const int width = std::uniform_int_distribution<int>(40, 130)(random);
      const int y0 = std::uniform_int_distribution<int>(0, 170)(random);
      const int height = std::uniform_int_distribution<int>(6, 30)(random);
      const int size = std::uniform_int_distribution<int>(8, 14)(random);
      const int lines = std::uniform_int_distribution<int>(1, 3)(random);
      const int j = AddText(state, {x0, x0 + width, y0, y0 + height}, size, lines);
      state.m_regions[j].m_skew = skews[std::uniform_int_distribution<int>(0, 3)(random)];
    }
    ColumnBounds kept;
    for (int round = 0; round < 3; ++round) {
      for (int seed = 1; seed < std::ssize(state.m_regions); ++seed) {
        std::vector<bool> fresh(state.m_regions.size(), false);
        std::vector<bool> reused(state.m_regions.size(), false);
        const bool found = ChainTextColumn(state, seed, fresh);
        EXPECT_EQ(ChainTextColumn(state, seed, reused, kept), found);
        EXPECT_EQ(reused, fresh);
        chainedSeeds += found;
        // Both chainings go through kept bounds and their filed extents, so those are held
        // against bounding directly and against every region whose extent meets the seed's.
        const double skew = state.m_regions[seed].m_skew;
        const FrameBounds own = SkewFrame(skew).Bounds(state.m_regions[seed].m_outline);
        std::vector<int> meetingU;
        std::vector<int> meetingV;
        for (int j = 0; j < std::ssize(state.m_regions); ++j) {
          const FrameBounds plain = SkewFrame(skew).Bounds(state.m_regions[j].m_outline);
          const FrameBounds& bounds = kept.Of(state, skew, j);
          EXPECT_TRUE(bounds.umin == plain.umin && bounds.umax == plain.umax &&
                      bounds.vmin == plain.vmin && bounds.vmax == plain.vmax)
              << "region " << j;
          if (plain.umin <= own.umax && own.umin <= plain.umax) meetingU.push_back(j);
          if (plain.vmin <= own.vmax && own.vmin <= plain.vmax) meetingV.push_back(j);
        }
        for (const bool alongV : {false, true}) {
          const std::vector<int> near = alongV
                                            ? kept.Meeting(state, skew, true, own.vmin, own.vmax)
                                            : kept.Meeting(state, skew, false, own.umin, own.umax);
          EXPECT_TRUE(std::ranges::adjacent_find(near, std::greater_equal<>()) == near.end());
          EXPECT_THAT(near, IsSupersetOf(alongV ? meetingV : meetingU)) << "along v " << alongV;
        }
      }
      if (round == 0) {
        const int j = AddText(state, {10, 150, 40, 70}, 10, 3);
        state.m_regions[j].m_skew = state.m_regions[1].m_skew;
        continue;
      }
      RegionRecord& moved = state.m_regions[1];
      moved.m_box = {moved.m_box.x0, moved.m_box.x1, moved.m_box.y0 + 12, moved.m_box.y1 + 12};
      moved.m_outline = BoxOutline(moved.m_box);
      kept = ColumnBounds();
    }
  }
  EXPECT_GT(chainedSeeds, 0);
}

}  // namespace
}  // namespace vesparol::zoning
