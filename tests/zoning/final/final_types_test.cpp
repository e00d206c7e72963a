/*
 * Checks the last typing stage from its parts up to the whole. AssignFinalTypes picks a class from
 * the scores, DropJunkRegions removes junk and renumbers what is left, and RunLayoutPasses works
 * through a table of gated passes. FinalizeRegionTypes ties the stage together: it types and
 * finalises a zoned crop, and on a page runs the layout passes as well. Regions refer to their
 * parents by list index, so the order in which a test lists them is part of its input.
 */
#include "zoning/final/final_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr Size kPage{100, 80};

constexpr RegionClass JUNK = RegionClass::JUNK;
constexpr RegionClass TEXT = RegionClass::TEXT;
constexpr RegionClass PHOTO = RegionClass::PHOTO;
constexpr RegionClass TABLE = RegionClass::TABLE;
constexpr RegionClass CARTOON = RegionClass::CARTOON;
constexpr RegionClass BACKGROUND = RegionClass::BACKGROUND;
constexpr RegionClass EQUATION = RegionClass::EQUATION;

struct Score {
  RegionClass type;
  double value;
};

// A score counts only if its class is enabled: with CARTOON alone enabled, CARTOON wins with no
// score against a text score of 0.9. If no known class is enabled, the result is BACKGROUND
// whatever the scores are.
TEST(AssignFinalTypes, TheBestEnabledClassWinsAndTheLowerCodeATie) {
  struct Case {
    const char* name;
    RegionClassFlags flags;
    std::vector<Score> scores;
    RegionClass type;
  };
  const std::vector<Case> cases{
      {"no class enabled", 0, {{TEXT, 0.9}}, BACKGROUND},
      {"only bits above the classes", 0x800, {{TEXT, 0.9}}, BACKGROUND},
      {"one class enabled", CARTOON_FLAG, {{TEXT, 0.9}}, CARTOON},
      {"text before photo", TEXT_FLAG | PHOTO_FLAG, {{TEXT, 0.4}, {PHOTO, 0.4}}, TEXT},
      {"junk before text", JUNK_FLAG | TEXT_FLAG, {{JUNK, 0.4}, {TEXT, 0.4}}, JUNK},
      {"all scores zero", TEXT_FLAG | DRAWING_FLAG, {}, TEXT},
      {"a class stage 3 never gives", ALL_CLASS_FLAGS, {{TEXT, 0.3}, {EQUATION, 0.4}}, EQUATION},
      {"the best disabled", ALL_CLASS_FLAGS & ~TABLE_FLAG, {{TABLE, 0.6}, {PHOTO, 0.3}}, PHOTO},
  };
  for (const Case& c : cases) {
    ZoningState state;
    state.m_flagSet = c.flags;
    RegionRecord& region = state.m_regions.emplace_back();
    for (const Score& score : c.scores) region.m_scores[score.type] = score.value;
    AssignFinalTypes(state);
    EXPECT_EQ(state.m_regions[0].m_type, c.type) << c.name;
  }
}

// The default parent 0 is a real region, so every region here states its own.
RegionRecord Region(RegionClass type, int parent) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape({10, 20, 10, 20}));
  region.m_type = type;
  // A single positive score keeps this type when AssignFinalTypes runs over the region again, as
  // long as the class is enabled.
  region.m_scores[type] = 1;
  region.m_parent = parent;
  return region;
}

// Enables all classes and leaves m_noSubZoning at its default, so FinalizeRegionTypes treats the
// state as a page and not as a crop.
ZoningState Page(std::vector<RegionRecord> regions) {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  state.m_flagSet = ALL_CLASS_FLAGS;
  state.m_regions = std::move(regions);
  return state;
}

std::vector<RegionClass> Types(const ZoningState& state) {
  std::vector<RegionClass> types;
  for (const RegionRecord& region : state.m_regions) types.push_back(region.m_type);
  return types;
}

TEST(DropJunkRegions, JunkGoesUnlessABackgroundRootHoldsIt) {
  // Region 1 is a background under the text, so no root.
  ZoningState state =
      Page({Region(BACKGROUND, 0), Region(BACKGROUND, 2), Region(TEXT, 0), Region(JUNK, 0),
            Region(JUNK, kNone), Region(JUNK, 1), Region(JUNK, 6)});
  // Region 3 stays because its parent, region 0, is a background and its own parent. Region 5 goes
  // because its parent is a background that lies under the text.
  ASSERT_EQ(DropJunkRegions(state), ZS_OK);
  EXPECT_THAT(Types(state), ElementsAre(BACKGROUND, BACKGROUND, TEXT, JUNK, JUNK));
  // Junk that stays in the list is marked as excluded, while the text is left alone.
  EXPECT_TRUE(state.m_regions[3].m_excluded);
  EXPECT_TRUE(state.m_regions[4].m_excluded);
  EXPECT_FALSE(state.m_regions[2].m_excluded);
}

TEST(DropJunkRegions, EveryRemovalIsFollowedByALookAtTheSamePlace) {
  // With three junk regions in a row, stepping on after a removal would jump over the middle one,
  // whose group id is 6. The ids must shrink along with the regions, leaving 4 and 8.
  ZoningState state =
      Page({Region(TEXT, 0), Region(JUNK, 0), Region(JUNK, 0), Region(JUNK, 0), Region(TEXT, 0)});
  state.m_groupIds = {4, 5, 6, 7, 8};
  ASSERT_EQ(DropJunkRegions(state), ZS_OK);
  EXPECT_THAT(Types(state), ElementsAre(TEXT, TEXT));
  EXPECT_THAT(state.m_groupIds, ElementsAre(4, 8));
}

// The first junk holds the background and is removed; the background becomes its own root and
// then holds the second junk, which stays.
TEST(DropJunkRegions, EachRegionIsJudgedAsTheRemovalsBeforeItLeftTheList) {
  ZoningState state = Page({Region(JUNK, 0), Region(BACKGROUND, 0), Region(JUNK, 1)});
  ASSERT_EQ(DropJunkRegions(state), ZS_OK);
  EXPECT_THAT(Types(state), ElementsAre(BACKGROUND, JUNK));
  // Both indices are rewritten by the removal: the background pointed at the removed region and
  // now points at itself, and the junk's parent 1 has moved to 0.
  EXPECT_EQ(state.m_regions[0].m_parent, 0);
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
}

// A page, a text region on it and a junk speck on the text.
ZoningState TextWithSpeck() {
  ZoningState state = Page({Region(BACKGROUND, 0), Region(TEXT, 0), Region(JUNK, 1)});
  state.m_regions[0].ReplaceShape(test::BoxShape(kPage.Bounds()));
  state.m_regions[0].m_isBackgroundLevel = true;
  // The speck lies within the text's box {10, 20, 10, 20}, and the text within the page, which
  // gives three levels of nesting.
  state.m_regions[2].ReplaceShape(test::BoxShape({12, 14, 12, 14}));
  return state;
}

TEST(FinalizeRegionTypes, AZonedCropIsTypedAndFinalisedOnly) {
  ZoningState state = TextWithSpeck();
  // This flag marks the state as a crop, so the junk speck survives here, although its parent is
  // text and a page would lose it.
  state.m_noSubZoning = true;
  state.m_flagSet = TEXT_FLAG | JUNK_FLAG | BACKGROUND_FLAG;
  // The highest score by far, but its class is missing from the flags, so TEXT wins with a score
  // of 1.
  state.m_regions[1].m_scores[EQUATION] = 5;  // Not enabled.
  ASSERT_EQ(FinalizeRegionTypes(state), ZS_OK);
  EXPECT_THAT(Types(state), ElementsAre(BACKGROUND, TEXT, JUNK));
  EXPECT_FALSE(state.m_regions[2].m_excluded);
  EXPECT_EQ(state.m_regions[2].m_index, 2);
  // Counted from the page at level 0, through the text at 1, to the speck at 2.
  EXPECT_EQ(state.m_regions[2].m_nestingLevel, 2);
}

TEST(FinalizeRegionTypes, APageRunsThePasses) {
  ZoningState state = TextWithSpeck();
  ASSERT_EQ(FinalizeRegionTypes(state), ZS_OK);
  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_THAT(Types(state), ElementsAre(BACKGROUND, TEXT));
  // The regions left after the removal must be numbered without a gap.
  EXPECT_THAT(std::vector<int>({state.m_regions[0].m_index, state.m_regions[1].m_index}),
              ElementsAreArray({0, 1}));
}

TEST(FinalizeRegionTypes, AFailingFinalisationStopsTheStage) {
  ZoningState state = TextWithSpeck();
  // Keeps the layout passes out, so that the failure can come only from typing or finalising.
  state.m_noSubZoning = true;
  state.m_regions[1].m_runs = {};
  // The outline runs along y = 5 and straight back, so it encloses nothing, and there are no runs
  // to fall back on.
  state.m_regions[1].m_outline = {{0, 5}, {10, 5}, {10, 5}, {0, 5}, {0, 5}};
  EXPECT_EQ(FinalizeRegionTypes(state), ZS_FAILED);
  EXPECT_EQ(state.m_status, ZS_FAILED);
}

// Stand-in passes that note in one letter each that they ran; '-' also takes out the last region.
std::string& PassesRun() {
  // Lives until the program ends and is shared by the tests, so each run has to clear it first.
  static std::string run;
  return run;
}

// Letter and status are template arguments because a table entry takes a plain pass function, and
// each instantiation is one of its own.
template <char kLetter, ZoningStatus kStatus = ZS_OK>
ZoningStatus Note(ZoningState&) {
  PassesRun() += kLetter;
  return kStatus;
}

ZoningStatus DropLast(ZoningState& state) {
  PassesRun() += '-';
  // Needs a region to remove, since pop_back on an empty vector is undefined. The smallest case
  // starts with two regions and reaches this pass once.
  state.m_regions.pop_back();
  return ZS_OK;
}

// Each gate counts once, as its first pass comes up: the text passes all run although the
// second leaves one region, and the aligned gate, counted after that, stays shut.
TEST(RunLayoutPasses, EachGateCountsTheRegionsOnceAsItsFirstPassComesUp) {
  constexpr std::array<LayoutPass, 6> kPasses{{
      {DropLast, PassGate::kAlways},
      {Note<'a'>, PassGate::kTextGroups},
      {DropLast, PassGate::kTextGroups},
      {Note<'b'>, PassGate::kTextGroups},
      {Note<'c'>, PassGate::kAlignedGroups},
      {Note<'d'>, PassGate::kAlways},
  }};
  struct Case {
    int regions;
    std::string run;
  };
  // With 3 regions the first pass leaves 2, which opens the text gate; the second drop leaves 1,
  // yet 'b' still runs, and the aligned gate stays shut. With 4 regions, 2 are left when the
  // aligned gate counts, so 'c' runs. With 2, only 1 is left and both gates stay shut.
  for (const Case& c : {Case{2, "-d"}, Case{3, "-a-bd"}, Case{4, "-a-bcd"}}) {
    ZoningState state = Page(std::vector<RegionRecord>(c.regions));
    PassesRun().clear();
    ASSERT_EQ(RunLayoutPasses(state, kPasses), ZS_OK);
    EXPECT_EQ(PassesRun(), c.run) << c.regions << " regions";
  }
}

TEST(RunLayoutPasses, OnlyAFailureStopsThePasses) {
  constexpr std::array<LayoutPass, 4> kPasses{{
      {Note<'a'>, PassGate::kAlways},
      {Note<'e', ZS_EMPTY>, PassGate::kAlways},
      {Note<'f', ZS_FAILED>, PassGate::kAlways},
      {Note<'b'>, PassGate::kAlways},
  }};
  // Passes gated with kAlways run even on an empty list, so no regions are needed here.
  ZoningState state = Page({});
  PassesRun().clear();
  EXPECT_EQ(RunLayoutPasses(state, kPasses), ZS_FAILED);
  EXPECT_EQ(state.m_status, ZS_FAILED);
  // The 'e' pass returns ZS_EMPTY and the next pass still runs; 'f' notes its letter before it
  // fails, and 'b' is never reached.
  EXPECT_EQ(PassesRun(), "aef");
}

TEST(FinalizeRegionTypes, AnEmptyListIsFine) {
  // The empty list goes through as a page, so it also has to pass the steps that a crop skips.
  ZoningState state = Page({});
  EXPECT_EQ(FinalizeRegionTypes(state), ZS_OK);
  EXPECT_TRUE(state.m_regions.empty());
}

}  // namespace
}  // namespace vesparol::zoning
