#include "zoning/final/text/text_containers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

constexpr Size kPage{100, 60};
// Its outline encloses 900 pixels; the tests give it fewer, as if its holes were left out.
constexpr Box kContainerBox{10, 40, 10, 40};

ZoningState Page() {
  ZoningState state;
  state.m_bitsPerPixel = kGrayBitsPerPixel;
  state.m_resolution = {75, 75};
  state.m_gray = ByteMap(kPage, 255);
  return state;
}

RegionRecord Region(const Box& box, RegionClass type, int parent, std::int64_t area) {
  RegionRecord region;
  region.ReplaceShape(test::BoxShape(box));
  region.m_type = type;
  region.m_parent = parent;
  region.m_area = area;
  return region;
}

// A text container of text size 10 whose outline holds more pixels than its area says, with its
// histograms counted.
RegionRecord Container(const ZoningState& state, int parent, std::int64_t area) {
  RegionRecord container = Region(kContainerBox, RegionClass::TEXT, parent, area);
  container.m_runs = test::DrawRuns({"#"}, {kContainerBox.x0, kContainerBox.y0});
  EXPECT_EQ(container.BuildRunsAndHistograms(state.Planes()), ZS_OK);
  container.m_area = area;
  container.m_textSize = 10;
  container.m_isContainer = true;
  return container;
}

void ExpectFilled(const RegionRecord& container) {
  EXPECT_FALSE(container.m_isContainer);
  EXPECT_EQ(container.m_runs, test::BoxShape(kContainerBox).m_runs);
  EXPECT_EQ(container.m_area, kContainerBox.Area());
  EXPECT_FALSE(container.HasHistograms());  // They no longer match the pixels.
  EXPECT_EQ(container.m_outline, test::BoxShape(kContainerBox).m_outline);
}

struct MaterialCase {
  const char* name;
  std::int64_t containerArea;
  int containerSize;
  int otherSize;
  bool otherFromText;
  bool rebuilt;
};

// A text child of 100 pixels and a junk child of 40: text and other material must stay below
// half of the container's area, other material below half of the text, and no other material may
// be larger than 1.4 times the container's text size.
TEST(RebuildTextContainers, FillsAContainerHoldingOnlyItsOwnSmallText) {
  const MaterialCase cases[] = {
      {"140 below half of 281", 281, 10, 12, false, true},
      {"140 not below half of 280", 280, 10, 12, false, false},
      {"14 is the size limit", 281, 10, 14, false, true},
      {"15 is above it", 281, 10, 15, false, false},
      {"unmeasured, from text", 281, 10, kNoTextSize, true, true},
      {"unmeasured, not from text", 281, 10, kNoTextSize, false, false},
      {"no size of its own: limit 0", 281, kNoTextSize, 12, false, false},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZoningState state = Page();
    state.m_regions.push_back(Region(kPage.Bounds(), RegionClass::BACKGROUND, 0, 6000));
    state.m_regions.push_back(Container(state, 0, c.containerArea));
    state.m_regions[1].m_textSize = c.containerSize;
    state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::TEXT, 1, 100));
    state.m_regions.push_back(Region({30, 35, 30, 38}, RegionClass::JUNK, 1, 40));
    state.m_regions[3].m_textSize = c.otherSize;
    state.m_regions[3].m_fromText = c.otherFromText;

    ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

    if (c.rebuilt) {
      ASSERT_EQ(state.m_regions.size(), 2u);
      ExpectFilled(state.m_regions[1]);
    } else {
      ASSERT_EQ(state.m_regions.size(), 4u);
      EXPECT_TRUE(state.m_regions[1].m_isContainer);
      EXPECT_EQ(state.m_regions[1].m_area, c.containerArea);
      EXPECT_TRUE(state.m_regions[1].HasHistograms());
    }
  }
}

TEST(RebuildTextContainers, OtherMaterialAloneNeverLetsTheContainerGo) {
  ZoningState state = Page();
  state.m_regions.push_back(Container(state, 0, 800));
  state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::DRAWING, 0, 10));
  state.m_regions[1].m_textSize = 10;

  ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 2u);
  EXPECT_TRUE(state.m_regions[0].m_isContainer);
}

// A grandchild that stands before the container, an unrelated region between them and a child of
// that region after them. Group ids follow the regions out of the list.
TEST(RebuildTextContainers, RemovesDescendantsWhereverTheyStandAndRenumbersTheRest) {
  ZoningState state = Page();
  state.m_regions.push_back(Region(kPage.Bounds(), RegionClass::BACKGROUND, 0, 6000));
  state.m_regions.push_back(Region({14, 16, 14, 16}, RegionClass::TEXT, 4, 4));    // 1
  state.m_regions.push_back(Region({60, 90, 10, 20}, RegionClass::TEXT, 0, 300));  // 2
  state.m_regions.push_back(Container(state, 0, 700));                             // 3
  state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::TEXT, 3, 100));  // 4
  state.m_regions.push_back(Region({62, 70, 12, 18}, RegionClass::TEXT, 2, 48));   // 5
  state.m_groupIds = {10, 11, 12, 13, 14, 15};

  ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 4u);
  EXPECT_EQ(state.m_regions[1].m_box, (Box{60, 90, 10, 20}));
  ExpectFilled(state.m_regions[2]);
  EXPECT_EQ(state.m_regions[3].m_box, (Box{62, 70, 12, 18}));
  EXPECT_EQ(state.m_regions[3].m_parent, 1);
  EXPECT_EQ(state.m_groupIds, (std::vector<int>{10, 12, 13, 15}));
}

// The container's parent is its own child: following parents from that child leads back to the
// container, which must not leave with its descendants.
TEST(RebuildTextContainers, NeverCountsTheContainerAmongItsDescendants) {
  ZoningState state = Page();
  state.m_regions.push_back(Region(kPage.Bounds(), RegionClass::BACKGROUND, 0, 6000));
  state.m_regions.push_back(Container(state, 2, 700));
  state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::TEXT, 1, 100));

  ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 2u);
  ExpectFilled(state.m_regions[1]);
}

// Each level of the chain stands one place before its parent, so each propagation pass reaches
// one level further: ten passes after the children reach eleven levels, and the twelfth stays.
TEST(RebuildTextContainers, FollowsDescendantsForTenPassesAfterTheChildren) {
  constexpr int kLevels = 12;
  ZoningState state = Page();
  state.m_regions.push_back(Region(kPage.Bounds(), RegionClass::BACKGROUND, 0, 6000));
  for (int k = 1; k <= kLevels; ++k) {
    state.m_regions.push_back(Region({12, 13, 12, 13}, RegionClass::TEXT, k + 1, 1));
  }
  state.m_regions.push_back(Container(state, 0, 800));  // At index 13.

  ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 3u);
  ExpectFilled(state.m_regions[2]);
  // The deepest level lost every ancestor up to the container.
  EXPECT_EQ(state.m_regions[1].m_parent, 2);
}

// An outline that crosses no row cannot be filled: the container and its child stay as they
// are, and the next container is still rebuilt.
TEST(RebuildTextContainers, LeavesAContainerWhoseOutlineEnclosesNothing) {
  ZoningState state = Page();
  state.m_regions.push_back(Container(state, 0, 800));
  state.m_regions[0].m_outline = {{10, 20}, {40, 20}, {40, 20}, {10, 20}, {10, 20}};
  state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::TEXT, 0, 100));
  state.m_regions.push_back(Container(state, 2, 800));
  state.m_regions.push_back(Region({12, 22, 12, 22}, RegionClass::TEXT, 2, 100));

  ASSERT_EQ(RebuildTextContainers(state), ZS_OK);

  ASSERT_EQ(state.m_regions.size(), 3u);
  EXPECT_TRUE(state.m_regions[0].m_isContainer);
  EXPECT_EQ(state.m_regions[0].m_area, 800);
  EXPECT_EQ(state.m_regions[1].m_parent, 0);
  ExpectFilled(state.m_regions[2]);
}

}  // namespace
}  // namespace vesparol::zoning
