/*
 * Exercises the steps that turn a flat list of page regions into a tree: picking a main
 * background, counting nesting levels and flagging the background under the typed regions, then
 * the finalizing call that combines them. A parent is an index into the same list, and a region
 * that names itself is a root. The cases set a few fields by hand, run a step on the state in
 * place and read the fields back in list order. Where flagging is tested alone, the levels it
 * reads must be set beforehand.
 */
#include "zoning/final/hierarchy/hierarchy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/drawn_map.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAreArray;

constexpr Size kPage{100, 80};
// Boxes list x0, x1, y0, y1 with exclusive upper bounds, so this one holds 100 × 80 = 8,000 pixels
// and kCorner holds 100.
constexpr Box kWholePage{0, 100, 0, 80};
constexpr Box kCorner{0, 10, 0, 10};
constexpr Box kFarCorner{90, 100, 70, 80};

constexpr RegionClass BACKGROUND = RegionClass::BACKGROUND;
constexpr RegionClass TEXT = RegionClass::TEXT;
constexpr RegionClass PHOTO = RegionClass::PHOTO;
constexpr RegionClass JUNK = RegionClass::JUNK;

// The default parent 0 is a real region, so every region here states its own.
RegionRecord Region(const Box& box, RegionClass type, int parent) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_parent = parent;
  return region;
}

ZoningState Page(std::vector<RegionRecord> regions) {
  return WhiteGrayPage(kPage, std::move(regions));
}

// A value's position is its region's index: {1, 1} means that region 0 hangs under region 1, which
// is a root.
std::vector<int> Parents(const ZoningState& state) {
  std::vector<int> parents;
  for (const RegionRecord& region : state.m_regions) parents.push_back(region.m_parent);
  return parents;
}

std::vector<int> Levels(const ZoningState& state) {
  std::vector<int> levels;
  for (const RegionRecord& region : state.m_regions) levels.push_back(region.m_nestingLevel);
  return levels;
}

struct Background {
  Box box;
  std::int64_t area;
  int parent;
  bool excluded = false;
};

// A parent of kNone and one beyond the list, such as 7 among three regions, both count as
// orphaned, and a second root is taken in too. The chosen background's own parent is left alone,
// so without a root it stays kNone. An excluded root neither adopts the others nor gets a new
// parent.
TEST(ChooseMainBackground, TheMainBackgroundTakesInTheOrphans) {
  struct Case {
    const char* name;
    std::vector<Background> backgrounds;
    std::vector<int> parents;
  };
  const std::vector<Case> cases{
      {"the only root",
       {{kWholePage, 8000, 0}, {kCorner, 100, kNone}, {kCorner, 100, 7}},
       {0, 0, 0}},
      {"a whole page root before a larger one", {{kCorner, 9000, 0}, {kWholePage, 100, 1}}, {1, 1}},
      {"the later of equal whole page roots", {{kWholePage, 100, 0}, {kWholePage, 100, 1}}, {1, 1}},
      {"no root: the last of the largest",
       {{kCorner, 50, kNone}, {kCorner, 80, kNone}, {kCorner, 80, kNone}},
       {2, 2, kNone}},
      {"no root: the first of the largest",
       {{kCorner, 90, kNone}, {kCorner, 80, kNone}, {kCorner, 60, kNone}},
       {kNone, 0, 0}},
      {"an excluded root is no candidate",
       {{kWholePage, 8000, 0, true}, {kCorner, 50, kNone}, {kCorner, 80, kNone}},
       {0, 2, kNone}},
  };
  for (const Case& c : cases) {
    std::vector<RegionRecord> regions;
    for (const Background& background : c.backgrounds) {
      RegionRecord& region =
          regions.emplace_back(Region(background.box, BACKGROUND, background.parent));
      // Set after the shape, so that size can disagree with the box: a 10 × 10 corner can claim
      // 9,000 pixels and still lose to a whole page root claiming 100.
      region.m_area = background.area;
      region.m_excluded = background.excluded;
    }
    ZoningState state = Page(std::move(regions));
    ChooseMainBackground(state);
    EXPECT_THAT(Parents(state), ElementsAreArray(c.parents)) << c.name;
  }
}

TEST(ChooseMainBackground, OtherTypesKeepTheirParents) {
  ZoningState state = Page({Region(kWholePage, BACKGROUND, 0), Region(kCorner, TEXT, kNone)});
  ChooseMainBackground(state);
  EXPECT_THAT(Parents(state), ElementsAreArray({0, kNone}));
}

struct Node {
  int parent;
  bool structural = false;
};

// Every node gets the same box and type, which leaves the parent links, the structural marks and
// the list order to decide the levels.
std::vector<int> LevelsOf(const std::vector<Node>& nodes) {
  std::vector<RegionRecord> regions;
  for (const Node& node : nodes) {
    RegionRecord& region = regions.emplace_back(Region(kCorner, TEXT, node.parent));
    region.m_isBackgroundLevel = node.structural;
  }
  ZoningState state = Page(std::move(regions));
  ComputeNestingLevels(state);
  return Levels(state);
}

// Level 0 is ambiguous: a structural starting region has it, and so does a region that was never
// reached, as in a loop or under kNone.
TEST(ComputeNestingLevels, DepthsCountDownFromTheStructuralRegions) {
  struct Case {
    const char* name;
    std::vector<Node> nodes;
    std::vector<int> levels;
  };
  // In the case of rounds, region 3 takes 1 from region 0, region 2 takes 2 from region 3, and
  // region 1 takes 3 from region 2, against the list order. Without a structural root, regions 0
  // and 1 are each other's parent and both stay at 0, while region 2 gets 1.
  const std::vector<Case> cases{
      {"a chain in list order", {{0, true}, {0}, {1}}, {0, 1, 2}},
      // The child comes before its parent has a level, and no later round reaches it.
      {"a child before its parent", {{0, true}, {2}, {0}}, {0, 0, 1}},
      // Text under a structural region under text: the structural region's round lets the
      // text before it follow.
      {"rounds through a structural region", {{0, true}, {2}, {3, true}, {0}}, {0, 3, 2, 1}},
      {"no structural root", {{1, true}, {0, true}, {1}}, {0, 0, 1}},
      {"no structural region", {{0}, {0}, {1}}, {0, 0, 0}},
      {"parents that loop", {{0, true}, {2}, {1}, {kNone}}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_THAT(LevelsOf(c.nodes), ElementsAreArray(c.levels)) << c.name;
}

TEST(ComputeNestingLevels, AnEmptyListIsFine) {
  ZoningState state = Page({});
  ComputeNestingLevels(state);
  EXPECT_TRUE(state.m_regions.empty());
}

std::vector<int> SubTypes(const ZoningState& state) {
  std::vector<int> subTypes;
  for (const RegionRecord& region : state.m_regions) subTypes.push_back(region.m_subType);
  return subTypes;
}

TEST(FlagBackgroundOverlaps, TheBackgroundUnderEveryTypedRegionIsFlagged) {
  ZoningState alone = Page({Region(kWholePage, BACKGROUND, 0)});
  // With no typed region on the page, nothing can lie outside the background, so it is flagged.
  FlagBackgroundOverlaps(alone);
  EXPECT_THAT(SubTypes(alone), ElementsAreArray({1}));

  // The photo lies off the background; a JUNK region there would not count.
  for (const RegionClass outside : {PHOTO, JUNK}) {
    // Parent 2 keeps the text and the outside region out of the background's subtree, so only
    // their position can count for them.
    ZoningState state = Page({Region({0, 50, 0, 80}, BACKGROUND, 0),
                              Region({20, 40, 10, 30}, TEXT, 2), Region(kFarCorner, outside, 2)});
    FlagBackgroundOverlaps(state);
    EXPECT_EQ(state.m_regions[0].m_subType, outside == JUNK ? 1 : 0);
  }
}

TEST(FlagBackgroundOverlaps, OnlyTheFirstOfTwoIsFlagged) {
  ZoningState state = Page({Region(kWholePage, BACKGROUND, 0), Region(kWholePage, BACKGROUND, 1),
                            Region(kCorner, TEXT, 0)});
  // A stale mark on the second background must be cleared, even though that background also lies
  // under the text.
  state.m_regions[1].m_subType = 1;
  FlagBackgroundOverlaps(state);
  EXPECT_THAT(SubTypes(state), ElementsAreArray({1, 0, 0}));
}

TEST(FlagBackgroundOverlaps, DescendantsOffTheBackgroundDoNotCount) {
  // A grandchild lying off its background, two steps down.
  ZoningState state = Page({Region({0, 50, 0, 80}, BACKGROUND, 0),
                            Region({10, 20, 10, 20}, TEXT, 0), Region(kFarCorner, TEXT, 1)});
  // The level tells how many parent steps to walk up: from region 2, two steps lead through region
  // 1 to the background, which excuses its lying outside.
  state.m_regions[1].m_nestingLevel = 1;
  state.m_regions[2].m_nestingLevel = 2;
  FlagBackgroundOverlaps(state);
  EXPECT_EQ(state.m_regions[0].m_subType, 1);

  // At depth 0 nothing is walked.
  state.m_regions[2].m_nestingLevel = 0;
  // The second call must also take back the flag that the first one set.
  FlagBackgroundOverlaps(state);
  EXPECT_EQ(state.m_regions[0].m_subType, 0);
}

TEST(FlagBackgroundOverlaps, ANestedBackgroundIsNoCandidate) {
  ZoningState state = Page({Region(kWholePage, BACKGROUND, 0)});
  // The same page at level 0 is flagged in the first flagging test, so the level alone makes the
  // difference here.
  state.m_regions[0].m_nestingLevel = 1;
  FlagBackgroundOverlaps(state);
  EXPECT_EQ(state.m_regions[0].m_subType, 0);
}

TEST(FinalizeRegionHierarchy, IndexesLevelsAndMissingHistograms) {
  ZoningState state = Page(
      {Region(kWholePage, BACKGROUND, 0), Region(kCorner, TEXT, 0), Region(kFarCorner, TEXT, 0)});
  state.m_regions[0].m_isBackgroundLevel = true;
  // One region already has histograms, which stay as they are.
  LevelCounts marked{};
  // An all-white page has no pixel of value 7, so a recount would wipe out this mark and show up
  // below.
  marked[7] = 1;
  state.m_regions[2].m_histograms = {marked};
  ASSERT_EQ(FinalizeRegionHierarchy(state), ZS_OK);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(state.m_regions[i].m_index, i);
  EXPECT_THAT(Levels(state), ElementsAreArray({0, 1, 1}));
  ASSERT_TRUE(state.m_regions[1].HasHistograms());
  // The corner's 10 × 10 pixels are all white, so they all fall into the last bin.
  EXPECT_EQ(state.m_regions[1].m_histograms[0][255], 100);
  EXPECT_EQ(state.m_regions[2].m_histograms, std::vector<LevelCounts>{marked});
}

// The orphaned background is taken in before depths are counted, and the photo on it, two steps
// down, is then of the main background's subtree when the underlying background is sought. Any
// other order leaves both backgrounds unflagged.
TEST(FinalizeRegionHierarchy, EachStepReadsWhatTheOneBeforeDecided) {
  ZoningState state =
      Page({Region({0, 50, 0, 80}, BACKGROUND, 0), Region({50, 100, 0, 80}, BACKGROUND, kNone),
            Region({60, 70, 10, 20}, PHOTO, 1)});
  state.m_regions[0].m_isBackgroundLevel = true;
  ASSERT_EQ(FinalizeRegionHierarchy(state), ZS_OK);
  // Region 0 is the only root and adopts region 1, which puts the photo two steps below it: 2 to 1
  // to 0.
  EXPECT_THAT(Parents(state), ElementsAreArray({0, 0, 1}));
  EXPECT_THAT(Levels(state), ElementsAreArray({0, 1, 2}));
  EXPECT_EQ(state.m_regions[0].m_subType, 1);
  EXPECT_EQ(state.m_regions[1].m_subType, 0);
}

TEST(FinalizeRegionHierarchy, AnOutlineCrossingNoRowFails) {
  ZoningState state =
      Page({Region(kWholePage, BACKGROUND, 0), Region(kCorner, TEXT, 0), Region(kCorner, TEXT, 0)});
  state.m_regions[2].m_runs = {};
  // Every point has y = 5, so the outline has no height, and with the runs emptied there are no
  // pixels to count.
  state.m_regions[2].m_outline = {{0, 5}, {10, 5}, {10, 5}, {0, 5}, {0, 5}};
  EXPECT_EQ(FinalizeRegionHierarchy(state), ZS_FAILED);
  EXPECT_EQ(state.m_status, ZS_FAILED);
  // The region before the failing one keeps its new histograms: a failure does not undo earlier
  // work.
  EXPECT_TRUE(state.m_regions[1].HasHistograms());
}

}  // namespace
}  // namespace vesparol::zoning
