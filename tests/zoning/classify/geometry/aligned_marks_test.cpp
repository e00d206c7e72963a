#include "zoning/classify/geometry/aligned_marks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "support/drawn_map.h"

namespace vesparol::zoning {
namespace {

using ::testing::DoubleNear;

constexpr double kClose = 1e-12;
constexpr Size kPage{300, 300};
constexpr std::uint8_t kInkCode = 0xFF;

// A page at 75 dpi whose region 0 is its background level. Marks are text-born boxes on it; the
// level map holds paper unless ink is drawn.
struct Page {
  ZoningState state;

  Page() {
    state.m_bitsPerPixel = kGrayBitsPerPixel;
    state.m_resolution = {75, 75};
    state.m_gray = ByteMap(kPage, 250);
    state.m_levelCount = 2;
    state.m_levelMap = ByteMap(kPage, 0);
    RegionRecord& page = state.m_regions.emplace_back();
    page.ReplaceShape(test::BoxShape(kPage.Bounds()));
    page.m_isBackgroundLevel = true;
  }

  void AddMark(const Box& box, bool inked = false) {
    RegionRecord& mark = state.m_regions.emplace_back();
    mark.ReplaceShape(test::BoxShape(box));
    mark.m_fromText = true;
    mark.m_parent = 0;
    if (!inked) return;
    for (int y = box.y0; y < box.y1; ++y) {
      for (int x = box.x0; x < box.x1; ++x) state.m_levelMap.At(x, y) = kInkCode;
    }
  }

  double Score(int i, RegionClass type) const { return state.m_regions[i].m_scores[type]; }
  double Sum(int i) const {
    const auto& scores = state.m_regions[i].m_scores.byClass;
    return std::accumulate(scores.begin(), scores.end(), 0.0);
  }
};

// The eight classes that share the spread: all but the lead, PHOTO and BACKGROUND.
void ExpectSpread(const Page& page, int i, RegionClass lead, double leadValue) {
  const double sum = leadValue + 0.8;
  for (int k = 0; k < kClassCount; ++k) {
    const auto type = static_cast<RegionClass>(k);
    const double expected = type == lead ? leadValue / sum
                            : type == RegionClass::PHOTO || type == RegionClass::BACKGROUND
                                ? 0
                                : 0.1 / sum;
    EXPECT_THAT(page.Score(i, type), DoubleNear(expected, kClose)) << i << " " << k;
  }
}

TEST(ScoreAlignedMarks, TwoMarksInAColumnBesideTextAreText) {
  // 0.1 inch marks half an inch apart, one above the other.
  Page page;
  page.AddMark({50, 58, 100, 108});
  page.AddMark({50, 58, 137, 145});
  ScoreAlignedMarks(page.state);
  ExpectSpread(page, 1, RegionClass::TEXT, 0.5);
  ExpectSpread(page, 2, RegionClass::TEXT, 0.5);
  EXPECT_EQ(page.Sum(0), 0);
}

TEST(ScoreAlignedMarks, MarksOutOfLineOrAloneGetNothing) {
  Page page;
  page.AddMark({50, 58, 100, 108});
  page.AddMark({150, 158, 137, 145});  // Not in the same columns.
  ScoreAlignedMarks(page.state);
  EXPECT_EQ(page.Sum(1), 0);
  EXPECT_EQ(page.Sum(2), 0);
}

TEST(ScoreAlignedMarks, MarksOfVeryDifferentAreasGetNothing) {
  // Areas 16 and 64: a mean of 40 is below 2.33 times their deviation of 24.
  Page page;
  page.AddMark({50, 54, 100, 104});
  page.AddMark({50, 58, 137, 145});
  ScoreAlignedMarks(page.state);
  EXPECT_EQ(page.Sum(1), 0);
  EXPECT_EQ(page.Sum(2), 0);
}

TEST(ScoreAlignedMarks, ThreeLargeMarksInAColumnAreHoles) {
  // A quarter of an inch each, 361 pixels against the hole area of 225.
  Page page;
  for (const int top : {40, 140, 240}) page.AddMark({20, 39, top, top + 19});
  ScoreAlignedMarks(page.state);
  const double lead = 0.15 * 361 / 225;
  for (int i = 1; i <= 3; ++i) ExpectSpread(page, i, RegionClass::JUNK, lead);
}

TEST(ScoreAlignedMarks, SolidHolesAreNoCandidates) {
  // Solid ink runs 19 pixels, beyond the long run of 10.
  Page page;
  for (const int top : {40, 140, 240}) page.AddMark({20, 39, top, top + 19}, true);
  ScoreAlignedMarks(page.state);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(page.Sum(i), 0);
}

TEST(ScoreAlignedMarks, ARowAlongTheBorderIsJunk) {
  // Six marks two pixels off the left edge, within the edge limit of 5.
  Page page;
  for (int k = 0; k < 6; ++k) page.AddMark({2, 10, 20 + 40 * k, 28 + 40 * k});
  ScoreAlignedMarks(page.state);
  for (int i = 1; i <= 6; ++i) ExpectSpread(page, i, RegionClass::JUNK, 0.5 * 5);
}

TEST(ScoreAlignedMarks, MarksOutsideTheirBackgroundGetAnEvenSpread) {
  // The background covers only the upper half: the lower mark pokes out of it.
  Page page;
  page.state.m_regions[0].ReplaceShape(test::BoxShape({0, 300, 0, 140}));
  page.AddMark({50, 58, 100, 108});
  page.AddMark({50, 58, 137, 145});
  ScoreAlignedMarks(page.state);
  ExpectSpread(page, 1, RegionClass::TEXT, 0.1);
  ExpectSpread(page, 2, RegionClass::TEXT, 0.1);
}

}  // namespace
}  // namespace vesparol::zoning
