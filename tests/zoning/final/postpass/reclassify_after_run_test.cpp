#include "zoning/final/postpass/reclassify_after_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "regiontoolkit/outline.h"
#include "regiontoolkit/scan_conversion.h"
#include "zoning/support/drawn_state.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{100, 60};

constexpr PostPassSteps kContainersOnly{
    .ensureBackground = false, .retypeContainers = true, .resolveBackgrounds = false};
constexpr PostPassSteps kNoSteps{
    .ensureBackground = false, .retypeContainers = false, .resolveBackgrounds = false};

// A white gray page at 75 dpi after a complete run, with no regions yet.
ZoningState FinishedRun() {
  ZoningState state = WhiteGrayPage(kPage);
  state.m_stage = 4;
  return state;
}

// The container of every test: a root square of 40 x 40 whose pixels leave a hole of 20 x 20.
constexpr Box kFrame{10, 50, 10, 50};
constexpr Box kHole{20, 40, 20, 40};

RegionRecord& AddContainer(ZoningState& state, RegionClass type) {
  RegionRecord& container = AddBoxRegion(state, kFrame, type);
  RunShape ring;
  for (int y = kFrame.y0; y < kFrame.y1; ++y) {
    if (y < kHole.y0 || y >= kHole.y1) {
      ring.AppendRun(y, kFrame.Columns());
    } else {
      ring.AppendRun(y, {kFrame.x0, kHole.x0});
      ring.AppendRun(y, {kHole.x1, kFrame.x1});
    }
  }
  container.m_runs = ring;
  container.m_area = kFrame.Area() - kHole.Area();
  container.m_isContainer = true;
  return container;
}

std::vector<bool> Excluded(const ZoningState& state) {
  std::vector<bool> excluded;
  for (const RegionRecord& region : state.m_regions) excluded.push_back(region.m_excluded);
  return excluded;
}

struct PreconditionCase {
  const char* name;
  RegionClassFlags flags;
  int stage;
};

TEST(ReclassifyAfterRun, WithoutAFinishedRunOrPhotosOnlyTheFlagsChange) {
  const PreconditionCase cases[] = {
      {"no photo class", 0x7FB, 4},
      {"cancelled before the last stage", ALL_CLASS_FLAGS, 3},
  };
  for (const PreconditionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    state.m_stage = c.stage;
    AddContainer(state, RegionClass::TEXT);
    AddBoxRegion(state, kHole, RegionClass::PHOTO, 0);
    const PostPassOutcome outcome = ReclassifyAfterRun(state, c.flags);
    EXPECT_EQ(outcome.status, ZS_OK);
    EXPECT_TRUE(outcome.done);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(state.m_flagSet, c.flags);
    ASSERT_EQ(state.m_regions.size(), 2u);
    EXPECT_TRUE(state.m_regions[0].m_isContainer);
    EXPECT_EQ(Excluded(state), (std::vector<bool>{false, false}));
  }
}

TEST(ReclassifyAfterRun, TwoSeparateTextsSurviveBehindANewPageBackground) {
  ZoningState state = FinishedRun();
  AddBoxRegion(state, {10, 40, 10, 20}, RegionClass::TEXT);
  AddBoxRegion(state, {10, 40, 30, 40}, RegionClass::TEXT);
  const PostPassOutcome outcome = ReclassifyAfterRun(state, ALL_CLASS_FLAGS);
  EXPECT_EQ(outcome.status, ZS_OK);
  EXPECT_TRUE(outcome.started);
  EXPECT_TRUE(outcome.done);
  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::BACKGROUND);
  EXPECT_EQ(state.m_regions[0].m_box, kPage.Bounds());
  EXPECT_EQ(state.m_regions[1].m_type, RegionClass::TEXT);
  EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TEXT);
  EXPECT_EQ(Excluded(state), (std::vector<bool>{false, false, false}));
}

struct PrintedAreaCase {
  const char* name;
  RegionClass sheetType;
  bool sheetExcluded;
  Box text;
  bool textExcluded;
  RegionClass textType;
};

// The page background at level 0 holds only a sheet at level 3 of 50 x 40, with text on it.
TEST(ReclassifyAfterRun, TextOnATintedSheetStaysAndOnAPrintedAreaJoinsIt) {
  const Box onSheet{20, 40, 20, 30};
  const Box pastSheet{50, 70, 20, 30};
  const PrintedAreaCase cases[] = {
      // The sheet, an untyped background, becomes a root; the document path drops it, so the
      // text must stay to show the page is not blank.
      {"a tinted background sheet", RegionClass::BACKGROUND, false, onSheet, false,
       RegionClass::TEXT},
      {"wholly on a photo", RegionClass::PHOTO, false, onSheet, true, RegionClass::TEXT},
      {"on a photo already dropped", RegionClass::PHOTO, true, onSheet, false, RegionClass::TEXT},
      // A photo, it then overlaps the sheet, which absorbs it.
      {"sticking out of a photo", RegionClass::PHOTO, false, pastSheet, true, RegionClass::PHOTO},
  };
  for (const PrintedAreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    AddBoxRegion(state, kPage.Bounds(), RegionClass::BACKGROUND);
    RegionRecord& sheet = AddBoxRegion(state, {10, 60, 10, 50}, c.sheetType, 0);
    sheet.m_level = 3;
    sheet.m_excluded = c.sheetExcluded;
    AddBoxRegion(state, c.text, RegionClass::TEXT, 1);
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS).done);
    ASSERT_EQ(state.m_regions.size(), 3u);
    EXPECT_EQ(state.m_regions[2].m_excluded, c.textExcluded);
    EXPECT_EQ(state.m_regions[2].m_type, c.textType);
    EXPECT_EQ(state.m_regions[1].m_type, c.sheetType);
  }
}

// With other text on the page the sheet keeps the page as its parent, and at another level it is
// a printed area, whether or not the page background was put in front.
TEST(ReclassifyAfterRun, ASheetOfAnotherLevelBecomesAPhotoWithWhatLiesOnIt) {
  for (const bool ensureBackground : {true, false}) {
    SCOPED_TRACE(ensureBackground ? "page background in front" : "no page background");
    ZoningState state = FinishedRun();
    AddBoxRegion(state, kPage.Bounds(), RegionClass::BACKGROUND);
    AddBoxRegion(state, {10, 60, 10, 50}, RegionClass::BACKGROUND, 0).m_level = 3;
    AddBoxRegion(state, {20, 40, 20, 30}, RegionClass::TEXT, 1);
    AddBoxRegion(state, {50, 70, 20, 30}, RegionClass::TEXT, 1);
    AddBoxRegion(state, {80, 95, 40, 50}, RegionClass::TEXT, 0);
    const PostPassSteps steps{.ensureBackground = ensureBackground};
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, steps).done);
    EXPECT_EQ(state.m_regions[1].m_type, RegionClass::PHOTO);
    EXPECT_FALSE(state.m_regions[1].m_excluded);
    EXPECT_TRUE(state.m_regions[2].m_excluded);
    EXPECT_EQ(state.m_regions[2].m_type, RegionClass::TEXT);
    EXPECT_EQ(state.m_regions[3].m_type, RegionClass::PHOTO);  // Then absorbed by the sheet.
    EXPECT_EQ(state.m_regions[4].m_type, RegionClass::TEXT);
    EXPECT_FALSE(state.m_regions[4].m_excluded);
  }
}

// A panel on the page carries only junk and a smaller background; the page itself is kept when it
// stands in front as the page background.
TEST(ReclassifyAfterRun, BackgroundsWithoutTypedZonesAreDropped) {
  for (const bool ensureBackground : {true, false}) {
    SCOPED_TRACE(ensureBackground ? "page background in front" : "no page background");
    ZoningState state = FinishedRun();
    AddBoxRegion(state, kPage.Bounds(), RegionClass::BACKGROUND);
    AddBoxRegion(state, {10, 50, 10, 50}, RegionClass::BACKGROUND, 0);
    AddBoxRegion(state, {15, 20, 15, 20}, RegionClass::JUNK, 1);
    AddBoxRegion(state, {25, 45, 25, 45}, RegionClass::BACKGROUND, 1);
    const PostPassSteps steps{.ensureBackground = ensureBackground};
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, steps).done);
    EXPECT_EQ(Excluded(state), (std::vector<bool>{!ensureBackground, true, false, true}));
    EXPECT_EQ(state.m_regions[1].m_parent, 1);
    EXPECT_EQ(state.m_regions[3].m_parent, 3);
  }
}

// Region 0 is a text container holding a photo; links that name no region are kNone, so only
// the region linked to the container and its child are members.
TEST(ReclassifyAfterRun, ADissolvedContainerExcludesOnlyItsMembers) {
  ZoningState state = FinishedRun();
  AddContainer(state, RegionClass::TEXT).m_fromText = true;
  AddBoxRegion(state, kHole, RegionClass::PHOTO, 0).m_colour = true;
  AddBoxRegion(state, {60, 80, 10, 20}, RegionClass::TEXT);
  AddBoxRegion(state, {60, 80, 30, 40}, RegionClass::TEXT).m_link = 0;
  ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, kContainersOnly).done);
  const RegionRecord& container = state.m_regions[0];
  EXPECT_EQ(container.m_type, RegionClass::PHOTO);
  EXPECT_FALSE(container.m_isContainer);
  EXPECT_FALSE(container.m_fromText);
  EXPECT_TRUE(container.m_colour);
  EXPECT_EQ(container.m_area, kFrame.Area());  // The hole is filled.
  EXPECT_EQ(container.m_box, kFrame);
  EXPECT_EQ(Excluded(state), (std::vector<bool>{false, true, false, true}));
}

struct DissolveCase {
  const char* name;
  std::vector<RegionClass> memberTypes;
  std::vector<std::int64_t> memberAreas;
  RegionClass expected;
};

// The text container's own pixels are 1200, so a drawing needs 12 to count.
TEST(ReclassifyAfterRun, ADissolvedContainerTakesItsStrongestMember) {
  const DissolveCase cases[] = {
      {"photo and a small drawing",
       {RegionClass::DRAWING, RegionClass::PHOTO},
       {6, 100},
       RegionClass::PHOTO},
      {"a drawing of 1 %", {RegionClass::DRAWING}, {12}, RegionClass::DRAWING},
      {"a drawing just below 1 %", {RegionClass::DRAWING}, {11}, RegionClass::TEXT},
      {"junk", {RegionClass::JUNK}, {400}, RegionClass::TEXT},
  };
  for (const DissolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    AddContainer(state, RegionClass::TEXT);
    for (std::size_t k = 0; k < c.memberTypes.size(); ++k)
      AddBoxRegion(state, kHole, c.memberTypes[k], 0).m_area = c.memberAreas[k];
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, kContainersOnly).done);
    EXPECT_EQ(state.m_regions[0].m_type, c.expected);
    EXPECT_FALSE(state.m_regions[0].m_isContainer);
  }
}

struct TextLikeDrawingCase {
  const char* name;
  RegionClass memberType;
  int memberSubType;
  bool memberColour;
  RegionClass expectedType;
  int expectedSubType;
};

// A text-like drawing container stays text-like only while its members are text-like or gray text.
TEST(ReclassifyAfterRun, ADissolvedTextLikeDrawingLosesThatForAMemberOtherThanGrayText) {
  const TextLikeDrawingCase cases[] = {
      {"junk", RegionClass::JUNK, 0, false, RegionClass::DRAWING, 0},
      {"gray text", RegionClass::TEXT, 0, false, RegionClass::DRAWING, 1},
      {"colour text", RegionClass::TEXT, 0, true, RegionClass::DRAWING, 0},
      {"a drawing cut out of text", RegionClass::DRAWING, 2, false, RegionClass::DRAWING, 1},
      // No longer a drawing, so the subtype is not looked at.
      {"a photo", RegionClass::PHOTO, 0, false, RegionClass::PHOTO, 1},
  };
  for (const TextLikeDrawingCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    AddContainer(state, RegionClass::DRAWING).m_subType = 1;
    RegionRecord& member = AddBoxRegion(state, kHole, c.memberType, 0);
    member.m_subType = c.memberSubType;
    member.m_colour = c.memberColour;
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, kContainersOnly).done);
    EXPECT_EQ(state.m_regions[0].m_type, c.expectedType);
    EXPECT_EQ(state.m_regions[0].m_subType, c.expectedSubType);
  }
}

// A container below the image has no row to fill: the pass fails before it changes anything.
TEST(ReclassifyAfterRun, AContainerThatCannotBeFilledFailsWithNothingChanged) {
  ZoningState state = FinishedRun();
  RegionRecord& container = AddBoxRegion(state, {10, 50, 70, 90}, RegionClass::TEXT);
  container.m_isContainer = true;
  AddBoxRegion(state, {20, 40, 75, 85}, RegionClass::PHOTO, 0);
  const PostPassOutcome outcome = ReclassifyAfterRun(state, ALL_CLASS_FLAGS, kContainersOnly);
  EXPECT_EQ(outcome.status, ZS_FAILED);
  EXPECT_TRUE(outcome.started);
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(state.m_regions[0].m_type, RegionClass::TEXT);
  EXPECT_TRUE(state.m_regions[0].m_isContainer);
  EXPECT_EQ(Excluded(state), (std::vector<bool>{false, false}));
}

// A ruled frame with a notch of 5 x 5 in its bottom right corner: more than four sides.
const OutlinePolygon kNotchedFrame{{10, 10}, {50, 10}, {50, 45}, {45, 45},
                                   {45, 50}, {10, 50}, {10, 10}};

struct FrameCase {
  const char* name;
  int subType;
  std::int64_t frameArea;
  std::int64_t textArea;  // Of its one text child.
  bool notched;
  double skew;
  std::vector<RegionClass> neighbours;  // Reaching into the notch.
  RegionClass expected;
  bool dissolved;
};

// A drawing container from text, its box 40 x 40 = 1600 pixels.
TEST(ReclassifyAfterRun, ADrawingFrameFullOfTextIsATableOrText) {
  const double twoDegrees = 0.03490658503988659;
  const std::vector<RegionClass> textAndJunk{RegionClass::TEXT, RegionClass::JUNK};
  const FrameCase cases[] = {
      // 1000 + 300 text-like pixels reach 0.75 of the box.
      {"text-like frame", 1, 1000, 300, false, 0, {}, RegionClass::TABLE, false},
      // Not text-like, the frame counts as other: text needs 0.75 of text and frame together.
      {"plain frame, little text", 0, 1000, 300, false, 0, {}, RegionClass::DRAWING, true},
      {"plain frame, three times its text", 0, 1000, 3000, false, 0, {}, RegionClass::TABLE, false},
      // A table by its share of text, but 300 text-like pixels are below 0.25 of the box.
      {"text on a fifth of the box", 1, 100, 200, false, 0, {}, RegionClass::DRAWING, true},
      {"notched, nothing around", 1, 1000, 300, true, 0, {}, RegionClass::TABLE, false},
      {"notched, text around",
       1,
       1000,
       300,
       true,
       0,
       {RegionClass::TEXT},
       RegionClass::TEXT,
       false},
      {"notched, text and junk around", 1, 1000, 300, true, 0, textAndJunk, RegionClass::DRAWING,
       true},
      {"notched and turned", 1, 1000, 300, true, twoDegrees, textAndJunk, RegionClass::TABLE,
       false},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    RegionRecord& frame = AddContainer(state, RegionClass::DRAWING);
    frame.m_fromText = true;
    frame.m_subType = c.subType;
    frame.m_area = c.frameArea;
    frame.m_skew = c.skew;
    if (c.notched) {
      frame.m_outline = kNotchedFrame;
      frame.m_runs = ScanConvertPolygon(kNotchedFrame, kPage.height);
    }
    AddBoxRegion(state, kHole, RegionClass::TEXT, 0).m_area = c.textArea;
    for (const RegionClass type : c.neighbours) AddBoxRegion(state, {45, 50, 45, 50}, type);
    ASSERT_TRUE(ReclassifyAfterRun(state, ALL_CLASS_FLAGS, kContainersOnly).done);
    EXPECT_EQ(state.m_regions[0].m_type, c.expected);
    EXPECT_EQ(state.m_regions[0].m_isContainer, !c.dissolved);
    EXPECT_TRUE(state.m_regions[1].m_excluded);
    if (c.subType == 0) {
      EXPECT_EQ(state.m_regions[0].m_subType, c.dissolved ? 0 : 1);
    }
  }
}

struct FallbackCase {
  const char* name;
  RegionClassFlags flags;
  RegionClass table;
  RegionClass drawing;
};

TEST(ReclassifyAfterRun, ClassesTheCallerLeftOutFallBackEvenOnExcludedRegions) {
  const FallbackCase cases[] = {
      {"every class", ALL_CLASS_FLAGS, RegionClass::TABLE, RegionClass::DRAWING},
      {"no tables", 0x7BF, RegionClass::DRAWING, RegionClass::DRAWING},
      {"neither tables nor drawings", 0x7B7, RegionClass::PHOTO, RegionClass::PHOTO},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = FinishedRun();
    AddBoxRegion(state, {10, 20, 10, 20}, RegionClass::TABLE).m_excluded = true;
    AddBoxRegion(state, {30, 40, 10, 20}, RegionClass::DRAWING);
    ASSERT_TRUE(ReclassifyAfterRun(state, c.flags, kNoSteps).done);
    EXPECT_EQ(state.m_regions[0].m_type, c.table);
    EXPECT_EQ(state.m_regions[1].m_type, c.drawing);
  }
}

}  // namespace
}  // namespace vesparol::zoning
